#include "InfoWindows.h"

// TODO(information windows)
void ShowAboutWindow() {}
void ShowLicenseWindow() {}

#include "App.h"

int main(int argc, char* argv[]) {
    sweepwell::shell::App app(argc, argv);
    return app.Run();
}

#pragma once

namespace sweepwell::shell {

// The About and licence-agreement windows exist at most once each; these give the open one
// or create it.

// Shows the About window (created hidden on first use, then shown).
void ShowAboutWindow();

// Shows the licence-agreement window (created, and so shown, when none is open).
void ShowLicenseWindow();

}  // namespace sweepwell::shell

#pragma once

// Makes the toolkit draw the indicators of ticked check boxes and radio buttons from
// bitmaps where its theme offers them, instead of from vector images whose reader is a
// large library of its own. Call once, after the toolkit is up and before any window.
void PreferBitmapThemeImages();

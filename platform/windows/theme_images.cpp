#include "platform/theme_images.h"

// Windows draws the indicators itself, without reading any image file.
void PreferBitmapThemeImages()
{
}

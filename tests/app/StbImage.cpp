// The one translation unit that compiles the PNG reader used by the screenshot checks.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

// Debian's libstb is a native library, so the browser build compiles the stb parts the shared
// renderer uses (fonts, rectangle packing, PNG sprites) from the same headers here.
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#include <stb_rect_pack.h>
#include <stb_truetype.h>

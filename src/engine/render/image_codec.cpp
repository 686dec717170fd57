// The one place where the image decoder and the PNG encoder are compiled. The package's pictures are all PNG, so the
// decoder reads PNG alone: other formats' decoders would only widen what a broken or hostile file can reach. A
// picture over 8192 pixels on a side is refused from its header, before anything is allocated for it.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_MAX_DIMENSIONS 8192
#define STBI_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO

#include <stb_image.h>
#include <stb_image_write.h>

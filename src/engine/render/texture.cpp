/*
 * Loads pictures as premultiplied RGBA and turns them into GL textures as late as possible.
 * TextureCache::load() reads just enough of a file to learn its size; the pixels are decoded when
 * glName() first uploads them or image() asks for them, and a file texture drops them again after
 * the upload. Workers decode ahead, make half-size copies and build alpha masks, but they get only
 * a copy of the path: their results are collected, and GL is called, on the thread that calls the
 * texture. A registry of live textures and a generation count carry the textures over a lost
 * context.
 */
#include "engine/render/texture.h"

#include <GLES2/gl2.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>
#include <set>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/render/region_mesh.h"

namespace engine {
namespace {

// While this is false, glName() returns 0 and the destructor makes no GL calls, so textures can
// exist without a context.
bool gGlAvailable = false;
std::uint64_t gGlGeneration = 1;  // counts the lost contexts

// What an image's header needs of the file's start, in every format the decoder knows, in all but odd cases.
constexpr std::size_t kHeaderBytes = std::size_t{64} * 1024;

// Never destroyed: textures held by other static caches are freed after any static set would be.
std::set<Texture*>& liveTextures() {
  static auto* s = new std::set<Texture*>;  // NOLINT(cppcoreguidelines-owning-memory)
  return *s;
}

// Names that failed to load; kept so that a broken file is read (and logged) once.
std::set<std::string, std::less<>>& failedFiles() {
  // The transparent comparison lets load() look up a string_view without building a string.
  static std::set<std::string, std::less<>> s;
  return s;
}

// The PNG writer may hand over its output in several pieces, so each is added at the end.
void appendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

// ---- Image --------------------------------------------------------------------------------------------------------

std::optional<Image> Image::decode(const std::uint8_t* data, std::size_t size) {
  // The decoder takes its length as an int.
  if (!data || size == 0 || size > static_cast<std::size_t>(INT32_MAX)) return std::nullopt;
  if (!pngChunksFit(data, size)) return std::nullopt;
  int w = 0, h = 0, channels = 0;
  // Asking for 4 channels makes the result RGBA whatever the file holds; `channels` receives the
  // file's own count and is not used.
  stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
  if (!pixels) return std::nullopt;
  Image img;
  img.width = w;
  img.height = h;
  img.rgba = PixelBytes::adopt(pixels, static_cast<std::size_t>(w) * h * 4);  // the decoder allocates with malloc
  for (std::size_t i = 0; i < img.rgba.size(); i += 4) {
    const unsigned a = img.rgba[i + 3];
    if (a == 255) continue;
    if (a == 0) {  // most of a sheet's pixels: the space between its pictures
      // Colour under zero alpha would premultiply to zero anyway; this skips the arithmetic.
      img.rgba[i] = img.rgba[i + 1] = img.rgba[i + 2] = 0;
      continue;
    }
    // Adding 127 rounds to nearest: 201 at alpha 128 gives (25728 + 127) / 255 = 101, where plain
    // division would give 100.
    for (int c = 0; c < 3; ++c) img.rgba[i + c] = static_cast<std::uint8_t>((img.rgba[i + c] * a + 127) / 255);
  }
  return img;
}

Image Image::filled(int w, int h, Color4B c) {
  Image img;
  img.width = w;
  img.height = h;
  img.rgba.resize(static_cast<std::size_t>(w) * h * 4);
  // The colour is stored as given, so a translucent one must already be premultiplied to match
  // what decode() produces.
  for (std::size_t i = 0; i < img.rgba.size(); i += 4) {
    img.rgba[i] = c.r;
    img.rgba[i + 1] = c.g;
    img.rgba[i + 2] = c.b;
    img.rgba[i + 3] = c.a;
  }
  return img;
}

Color4B Image::pixelAt(int x, int y) const {
  // x and y must lie inside the image. In a picture 10 wide, (3, 2) is pixel 23 and starts at byte
  // 92.
  const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

void Image::setPixel(int x, int y, Color4B c) {
  const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
  rgba[i] = c.r;
  rgba[i + 1] = c.g;
  rgba[i + 2] = c.b;
  rgba[i + 3] = c.a;
}

std::vector<std::uint8_t> Image::encodePng() const {
  std::vector<std::uint8_t> out;
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) return out;
  // PNG stores straight alpha, so the premultiplication is undone, rounding again: 101 at alpha
  // 128 returns to 201. Alpha 0 is passed over to avoid dividing by zero, and the cap at 255
  // catches a colour larger than its alpha.
  PixelBytes straight = rgba;
  for (std::size_t i = 0; i < straight.size(); i += 4) {
    const unsigned a = straight[i + 3];
    if (a == 255 || a == 0) continue;
    for (int c = 0; c < 3; ++c)
      straight[i + c] = static_cast<std::uint8_t>(std::min(255u, (straight[i + c] * 255 + a / 2) / a));
  }
  stbi_write_png_to_func(appendBytes, &out, width, height, 4, straight.data(), width * 4);
  return out;
}

bool Image::writePng(const std::filesystem::path& path) const {
  const std::vector<std::uint8_t> png = encodePng();
  if (png.empty()) {
    warn("cannot encode a {}x{} image as PNG", width, height);
    return false;
  }
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // A path that could not be opened shows up here as well, since the stream is then already in a
  // failed state.
  if (!out) warn("cannot write '{}'", path.string());
  return static_cast<bool>(out);
}

// ---- Texture ------------------------------------------------------------------------------------------------------

Texture::Texture(Image image, std::string name)
    : image_(std::make_unique<Image>(std::move(image))),
      width_(image_->width),
      height_(image_->height),
      name_(std::move(name)) {
  liveTextures().insert(this);
}

Texture::Texture(std::string name, std::filesystem::path path, int width, int height)
    : width_(width), height_(height), name_(std::move(name)), path_(std::move(path)) {
  // The size comes from the file's header; a later decode that gives another size is refused.
  liveTextures().insert(this);
}

const Image* Texture::image() const {
  // A worker's result is preferred, and the file is decoded here if there is none. The pointer is
  // null if that fails, and for a file texture the next upload frees what it points to.
  if (!image_ && !path_.empty() && !takeDecoded()) decodeFile();
  return image_.get();
}

namespace {

std::optional<Image> readImageFile(const std::filesystem::path& path) {
  const std::optional<std::string> bytes = readWholeFile(path);
  if (!bytes) return std::nullopt;
  return Image::decode(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
}

}  // namespace

void Texture::prefetch() {
  if (!gGlAvailable || !needsDecodeForUpload() || decoding_.valid()) return;
  // The path is copied into the task, so the worker never touches the texture itself.
  decoding_ = std::async(std::launch::async, readImageFile, path_);
}

bool Texture::takeDecoded() const {
  if (!decoding_.valid()) return false;
  // Waits if the worker is still running. A bad result is dropped without a word, because
  // decodeFile() will then try the file itself and report the reason.
  std::optional<Image> image = decoding_.get();
  if (!image || image->width != width_ || image->height != height_) return false;
  image_ = std::make_unique<Image>(std::move(*image));
  return true;
}

bool Texture::decodeFile() const {
  // One failure is final until update() brings new pixels, so a broken file is not read and logged
  // again on each request.
  if (decodeFailed_) return false;
  const std::optional<std::string> bytes = readWholeFile(path_);
  std::optional<Image> image;
  if (bytes) image = Image::decode(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
  if (!image || image->width != width_ || image->height != height_) {
    decodeFailed_ = true;
    // The order matters: the decoder's own reason means something only if it ran, and it does not
    // run on an unreadable file or one whose chunks do not fit.
    const char* why = !bytes  ? "unreadable"
                      : image ? "its size changed"
                      : !pngChunksFit(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size())
                          ? "its chunks claim more than the file holds"
                          : stbi_failure_reason();
    warn("cannot decode image '{}' ({})", name_, why ? why : "unknown");
    reportMissing("image", name_);
    return false;
  }
  image_ = std::make_unique<Image>(std::move(*image));
  return true;
}

Texture::~Texture() {
  liveTextures().erase(this);
  if (gl_ && gGlAvailable) glDeleteTextures(1, &gl_);
  // After a lost context the name may belong to another texture, so it is deleted only if it was
  // made in the current generation.
  if (halfGl_ && gGlAvailable && halfGeneration_ == gGlGeneration) glDeleteTextures(1, &halfGl_);
}

// Acts on whatever texture is bound. ES 2 samples a texture whose sides are not powers of two only
// with clamped edges and a filter without mipmaps; both filters used here meet that.
void setBoundTextureSampling(bool linear) {
  const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Each result pixel is the rounded mean of a 2x2 block: 10, 11, 11, 11 gives (43 + 2) / 4 = 11.
// Premultiplied colours let transparent pixels count for nothing in the mean. An odd last row or
// column is left out.
Image halfSize(const Image& image) {
  Image half;
  half.width = image.width / 2;
  half.height = image.height / 2;
  half.rgba.resize(static_cast<std::size_t>(half.width) * half.height * 4);
  const std::size_t row = static_cast<std::size_t>(image.width) * 4;
  for (int y = 0; y < half.height; ++y) {
    const std::uint8_t* top = image.rgba.data() + static_cast<std::size_t>(y) * 2 * row;
    const std::uint8_t* bottom = top + row;
    std::uint8_t* out = half.rgba.data() + static_cast<std::size_t>(y) * half.width * 4;
    for (int x = 0; x < half.width; ++x, top += 8, bottom += 8, out += 4)
      for (int c = 0; c < 4; ++c)
        out[c] = static_cast<std::uint8_t>((top[c] + top[c + 4] + bottom[c] + bottom[c + 4] + 2) / 4);
  }
  return half;
}

// Works across several calls without waiting: the first starts a worker and returns 0, later ones
// return 0 until it is done, and then one uploads the copy and returns its name. A failure is
// remembered, and 0 is returned from then on.
unsigned Texture::halfSizeGlName() {
  if (!gGlAvailable || halfFailed_ || path_.empty()) return 0;
  if (halfGl_ && halfGeneration_ == gGlGeneration) return halfGl_;
  // A name left from a lost context is forgotten, not deleted, and the copy is made anew.
  halfGl_ = 0;
  if (!halfMaking_.valid()) {
    // Only even sizes halve exactly; 1024x512 becomes 512x256, while an odd side would shift the
    // picture against its texture coordinates.
    if (width_ % 2 != 0 || height_ % 2 != 0) {
      halfFailed_ = true;
      return 0;
    }
    halfMaking_ = std::async(std::launch::async, [path = path_]() -> std::optional<Image> {
      const std::optional<Image> image = readImageFile(path);
      if (!image) return std::nullopt;
      return halfSize(*image);
    });
    return 0;
  }
  if (halfMaking_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return 0;
  const std::optional<Image> half = halfMaking_.get();
  // A file that changed or no longer decodes keeps drawing at its whole size.
  if (!half || half->width * 2 != width_ || half->height * 2 != height_) {
    halfFailed_ = true;
    return 0;
  }
  glGenTextures(1, &halfGl_);
  glBindTexture(GL_TEXTURE_2D, halfGl_);
  setBoundTextureSampling(true);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, half->width, half->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, half->rgba.data());
  halfGeneration_ = gGlGeneration;
  return halfGl_;
}

// Call it before the draws that need the pixels. A list of A, B, A leaves A and B pending; both
// decode at once, and the loop at the end waits for each and keeps its pixels for upload().
void Texture::decodeForUpload(std::span<Texture* const> textures) {
  if (!gGlAvailable) return;
  std::vector<Texture*> pending;
  for (Texture* t : textures)
    if (t && t->needsDecodeForUpload() && std::find(pending.begin(), pending.end(), t) == pending.end())
      pending.push_back(t);
  // One picture decodes on the spot at its upload, unless a worker has it under way already.
  if (pending.size() >= 2)
    for (Texture* t : pending) t->prefetch();
  // Whatever fails is left for the upload to decode and report.
  for (Texture* t : pending) t->takeDecoded();
}

// Returns null until a mask is ready, so callers ask again on a later frame. The source depends on
// where the pixels are: in memory, still to be uploaded, or already freed after an upload.
std::shared_ptr<const AlphaMask> Texture::alphaMask() {
  if (alphaMask_) return alphaMask_;
  if (!gGlAvailable || decodeFailed_) return nullptr;
  if (image_) {
    alphaMask_ = std::make_shared<const AlphaMask>(*image_);
  } else if (dirty_) {
    // The coming upload will have the pixels in memory anyway and builds the mask from them, which
    // saves a second decode.
    maskWanted_ = true;
  } else if (!maskDecoding_.valid()) {
    maskDecoding_ = std::async(std::launch::async, [path = path_]() -> std::shared_ptr<const AlphaMask> {
      const std::optional<Image> image = readImageFile(path);
      return image ? std::make_shared<const AlphaMask>(*image) : nullptr;
    });
  } else if (maskDecoding_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    alphaMask_ = maskDecoding_.get();
    // A file that no longer decodes gives no mask: its picture draws as its quads.
    if (!alphaMask_ || alphaMask_->width() != width_ || alphaMask_->height() != height_) {
      alphaMask_.reset();
      decodeFailed_ = true;
    }
  }
  return alphaMask_;
}

void Texture::setGlAvailable(bool on) { gGlAvailable = on; }
bool Texture::glAvailable() { return gGlAvailable; }

std::uint64_t Texture::glGeneration() { return gGlGeneration; }

void Texture::invalidateAllGl() {
  // The new generation makes every half-size name stale, so neither halfSizeGlName() nor the
  // destructor uses it again.
  ++gGlGeneration;
  for (Texture* t : liveTextures()) t->invalidateGl();
}

void Texture::setLinear(bool on) {
  if (linear_ == on) return;
  linear_ = on;
  // Only noted here, because this texture need not be the bound one; the next glName() applies it.
  paramsDirty_ = true;
}

void Texture::update(Image image) {
  decoding_ = {};  // waits for a worker still decoding the file these pixels replace
  width_ = image.width;
  height_ = image.height;
  image_ = std::make_unique<Image>(std::move(image));
  alphaMask_.reset();
  // Without a path the upload keeps these pixels in memory, and no half-size copy is made from the
  // old file.
  path_.clear();  // these pixels are the only copy now
  decodeFailed_ = false;
  dirty_ = true;
}

unsigned Texture::glName() {
  if (!gGlAvailable) return 0;
  if (dirty_ || paramsDirty_) upload();
  return gl_;
}

void Texture::upload() {
  if (gl_ == 0) {
    glGenTextures(1, &gl_);
    // A new GL name has neither sampling settings nor pixels, so both must be sent whatever the
    // flags said before.
    paramsDirty_ = true;
    dirty_ = true;
  }
  glBindTexture(GL_TEXTURE_2D, gl_);
  if (paramsDirty_) {
    setBoundTextureSampling(linear_);
    paramsDirty_ = false;
  }
  if (dirty_) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (image() && width_ > 0 && height_ > 0) {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, image_->rgba.data());
      // Has to happen before the pixels are freed just below.
      if (maskWanted_ && !alphaMask_) alphaMask_ = std::make_shared<const AlphaMask>(*image_);
      // A file texture can decode again; the GL copy is the one that draws.
      if (!path_.empty()) image_.reset();
    } else {
      // A file that no longer decodes draws as nothing, at its own size.
      static const std::uint8_t kClear[4] = {};
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, kClear);
    }
    // Cleared after a failed decode too, so the transparent texel stays in place and the draws
    // that follow do not upload again.
    dirty_ = false;
  }
}

// ---- TextureCache -------------------------------------------------------------------------------------------------

TextureCache& TextureCache::get() {
  static TextureCache cache;
  return cache;
}

TexturePtr TextureCache::load(std::string_view file) {
  if (TexturePtr t = find(file)) return t;
  // A name that failed before gives null without another log entry, until add() supplies it or
  // clear() forgets it.
  if (failedFiles().contains(file)) return nullptr;
  const std::string path = Files::get().fullPath(file);
  if (path.empty()) {
    failedFiles().emplace(file);
    reportMissing("file", file);
    return nullptr;
  }
  // Only the header is read now: the size and whether it is an image at all. It sits at the start of the file,
  // though some formats may put it later, past what the first bytes hold.
  int w = 0, h = 0, channels = 0;
  const auto readHeader = [&](const std::optional<std::string>& bytes) {
    return bytes && bytes->size() <= static_cast<std::size_t>(INT32_MAX) &&
           stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()), static_cast<int>(bytes->size()), &w,
                                 &h, &channels) == 1 &&
           w > 0 && h > 0;
  };
  std::optional<std::string> bytes = readFileStart(path, kHeaderBytes);
  bool ok = readHeader(bytes);
  // Only a read that filled all 64 KB can have cut the file short; a smaller result was the whole
  // file, and reading it again would change nothing. The assignment also makes the warning below
  // speak of the latest read.
  if (!ok && bytes && bytes->size() == kHeaderBytes) ok = readHeader(bytes = readWholeFile(path));
  if (!ok) {
    failedFiles().emplace(file);
    warn("cannot decode image '{}' ({})", file, bytes ? stbi_failure_reason() : "unreadable");
    reportMissing("image", file);
    return nullptr;
  }
  auto texture = std::make_shared<Texture>(std::string(file), path, w, h);
  // The key is the name asked for, not the resolved path, so one file loaded under two names gives
  // two textures.
  textures_.emplace(std::string(file), texture);
  return texture;
}

TexturePtr TextureCache::find(std::string_view file) const {
  auto it = textures_.find(file);
  return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::add(std::string key, TexturePtr t) {
  // The name must leave the failed set before the key is moved from in the next line.
  failedFiles().erase(key);
  textures_[std::move(key)] = std::move(t);
}

void TextureCache::remove(std::string_view file) {
  auto it = textures_.find(file);
  // Dropping the entry does not destroy a texture that others still hold.
  if (it != textures_.end()) textures_.erase(it);
}

void TextureCache::removeUnused() {
  // A count of 1 means that the cache's own pointer is the last one.
  std::erase_if(textures_, [](const auto& kv) { return kv.second.use_count() == 1; });
}

void TextureCache::invalidateGl() { Texture::invalidateAllGl(); }

void TextureCache::clear() {
  textures_.clear();
  // Files that failed are tried, and reported, afresh after this.
  failedFiles().clear();
}

}  // namespace engine

/*
 * Creates a Tk photo image with the image create command, then copies raw RGB pixels into it
 * through Tk_PhotoPutBlock. The object owns the image by its generated name: the constructor
 * deletes the image again if filling it fails, and the destructor deletes it by name.
 */
#include "tk/photo.hpp"

#include <tk.h>

#include <stdexcept>

#include "tk/tcl_error.hpp"

namespace talvenor::tk {
namespace {

void put_rgb(Interpreter& interp, const std::string& name, int width, int height,
             std::span<const std::uint8_t> rgb) {
  // Example: a 2 by 3 picture needs 2 * 3 * 3 = 18 bytes; the sizes are widened to size_t before
  // multiplying.
  if (width <= 0 || height <= 0 ||
      rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
    throw std::invalid_argument("the picture's pixels do not match its size");
  }
  Tk_PhotoHandle handle = Tk_FindPhoto(interp.get(), name.c_str());
  if (handle == nullptr) throw TclError("no photo image named " + name);
  Tk_PhotoImageBlock block{};
  block.pixelPtr = const_cast<unsigned char*>(rgb.data());
  block.width = width;
  block.height = height;
  block.pixelSize = 3;
  block.pitch = width * 3;
  // An alpha offset outside the pixel tells Tk the pixels are opaque.
  block.offset[0] = 0;
  block.offset[1] = 1;
  block.offset[2] = 2;
  block.offset[3] = block.pixelSize;
  // TK_PHOTO_COMPOSITE_SET replaces the pixels in the block's rectangle instead of blending them
  // with what is already there.
  if (Tk_PhotoPutBlock(interp.get(), handle, &block, 0, 0, width, height, TK_PHOTO_COMPOSITE_SET) !=
      TCL_OK) {
    throw TclError(Tcl_GetStringResult(interp.get()));
  }
}

}  // namespace

Photo::Photo(Interpreter& interp, int width, int height, std::span<const std::uint8_t> rgb)
    : interp_(&interp),
      name_(interp.call({"image", "create", "photo", "-width", width, "-height", height}).str()) {
  try {
    put_rgb(interp, name_, width, height, rgb);
  } catch (...) {
    interp_->call({"image", "delete", name_});
    throw;
  }
}

Photo::~Photo() {
  try {
    interp_->call({"image", "delete", name_});
  } catch (...) {
    // The interpreter may already be tearing the image down; nothing is left to free.
  }
}

}  // namespace talvenor::tk

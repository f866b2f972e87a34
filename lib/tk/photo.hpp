#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "tk/interpreter.hpp"

namespace talvenor::tk {

// A Tk photo image that this object owns: it is deleted when the object goes.
class Photo {
 public:
  // Creates a photo of the given size holding the RGB pixels (3 bytes each, rows top down).
  Photo(Interpreter& interp, int width, int height, std::span<const std::uint8_t> rgb);
  ~Photo();
  Photo(const Photo&) = delete;
  Photo& operator=(const Photo&) = delete;

  const std::string& name() const { return name_; }

 private:
  Interpreter* interp_;
  std::string name_;
};

}  // namespace talvenor::tk

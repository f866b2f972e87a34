#pragma once

#include <tcl.h>

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace talvenor::tk {

// A Tcl value that holds one reference for as long as it lives, so that passing it to
// several calls never frees it early. Built from UTF-8 text or a number; never parsed as
// a script.
class Obj {
 public:
  Obj();
  Obj(std::string_view utf8);    // NOLINT: implicit, so calls read as lists of words
  Obj(const char* utf8);         // NOLINT
  Obj(const std::string& utf8);  // NOLINT
  Obj(int value);                // NOLINT
  Obj(double value);             // NOLINT
  static Obj adopt(Tcl_Obj* object);
  // A Tcl byte array holding `data`, such as the bytes of an image file.
  static Obj bytes(std::span<const std::uint8_t> data);
  // A Tcl list of the given elements.
  static Obj list(std::initializer_list<Obj> elements);

  Obj(const Obj& other);
  Obj(Obj&& other) noexcept;
  Obj& operator=(Obj other) noexcept;
  ~Obj();

  Tcl_Obj* get() const { return object_; }
  std::string str() const;

 private:
  explicit Obj(Tcl_Obj* object);
  Tcl_Obj* object_;
};

}  // namespace talvenor::tk

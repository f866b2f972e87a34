/*
 * Holds a Tcl value by reference count: every constructor funnels into the private one, which
 * takes a reference, and the destructor drops it. A moved-from Obj holds null and releases
 * nothing.
 */
#include "tk/obj.hpp"

#include <utility>

namespace talvenor::tk {

// A fresh Tcl object starts with no references, so this increment keeps it alive; an adopted
// object gets one more.
Obj::Obj(Tcl_Obj* object) : object_(object) { Tcl_IncrRefCount(object_); }

Obj::Obj() : Obj(Tcl_NewObj()) {}

Obj::Obj(std::string_view utf8)
    : Obj(Tcl_NewStringObj(utf8.data(), static_cast<int>(utf8.size()))) {}

Obj::Obj(const char* utf8) : Obj(std::string_view(utf8)) {}

Obj::Obj(const std::string& utf8) : Obj(std::string_view(utf8)) {}

Obj::Obj(int value) : Obj(Tcl_NewIntObj(value)) {}

Obj::Obj(double value) : Obj(Tcl_NewDoubleObj(value)) {}

Obj Obj::adopt(Tcl_Obj* object) { return Obj(object); }

Obj Obj::bytes(std::span<const std::uint8_t> data) {
  return Obj(Tcl_NewByteArrayObj(data.data(), static_cast<int>(data.size())));
}

Obj Obj::list(std::initializer_list<Obj> elements) {
  Obj result(Tcl_NewListObj(0, nullptr));
  for (const Obj& element : elements)
    Tcl_ListObjAppendElement(nullptr, result.get(), element.get());
  return result;
}

Obj::Obj(const Obj& other) : Obj(other.object_) {}

Obj::Obj(Obj&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}

// Taking the argument by value serves as both copy and move assignment; the old object is released
// when other ends.
Obj& Obj::operator=(Obj other) noexcept {
  std::swap(object_, other.object_);
  return *this;
}

Obj::~Obj() {
  if (object_ != nullptr) Tcl_DecrRefCount(object_);
}

std::string Obj::str() const {
  int length = 0;
  const char* text = Tcl_GetStringFromObj(object_, &length);
  return std::string(text, static_cast<std::size_t>(length));
}

}  // namespace talvenor::tk

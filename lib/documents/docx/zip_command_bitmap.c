// libzip's zip_source_make_command_bitmap, for the DOCX reader, whose other libzip functions
// are loaded with the library on first use (zip_library.cpp): a list of arguments cannot be
// passed on to the loaded one, so the bitmap is made here as libzip makes it, one bit for each
// command up to the -1 that ends the list. It is C, as libzip's is, where an enumeration may
// stand last before the list.

#include <stdarg.h>
#include <zip.h>

zip_int64_t zip_source_make_command_bitmap(zip_source_cmd_t command, ...) {
  zip_int64_t bitmap = ZIP_SOURCE_MAKE_COMMAND_BITMASK(command);
  va_list more;
  va_start(more, command);
  for (int next = va_arg(more, int); next >= 0; next = va_arg(more, int)) {
    bitmap |= ZIP_SOURCE_MAKE_COMMAND_BITMASK(next);
  }
  va_end(more);
  return bitmap;
}

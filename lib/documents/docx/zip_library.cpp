// libzip's functions that the DOCX reader calls, loaded with the library when a DOCX document
// is first read: most documents are plain text, and a start that binds libzip (with the
// compression and cryptography libraries it needs) costs every run. Each function here stands
// in for libzip's own of the same name and calls it through the loaded library, but for the
// one that takes a list of arguments, which cannot be passed on (zip_command_bitmap.c).

#include <zip.h>

#include <string>

#include "documents/common/document_problem.hpp"
#include "platform/shared_library.hpp"

namespace talvenor::documents {
namespace {

const platform::SharedLibrary& zip_library() {
  static const platform::SharedLibrary library = [] {
    std::string why;
    auto loaded = platform::SharedLibrary::load(TALVENOR_ZIP_LIBRARY, why);
    if (!loaded) {
      throw DocumentProblem("it needs the library " + std::string(TALVENOR_ZIP_LIBRARY) +
                            ", which could not be loaded (" + why + ")");
    }
    return *loaded;
  }();
  return library;
}

// libzip's function of the name `name`, looked up once; `Stub` is the one standing in for it
// here, whose type it has.
template <auto Stub>
auto zip_function(const char* name) {
  static const auto function = [name] {
    const auto found = zip_library().function<decltype(Stub)>(name);
    if (found == nullptr) {
      throw DocumentProblem("the library " + std::string(TALVENOR_ZIP_LIBRARY) +
                            " has no function " + name);
    }
    return found;
  }();
  return function;
}

}  // namespace
}  // namespace talvenor::documents

using talvenor::documents::zip_function;

void zip_discard(zip_t* archive) { zip_function<&zip_discard>("zip_discard")(archive); }

int zip_error_code_zip(const zip_error_t* error) {
  return zip_function<&zip_error_code_zip>("zip_error_code_zip")(error);
}

void zip_error_fini(zip_error_t* error) { zip_function<&zip_error_fini>("zip_error_fini")(error); }

void zip_error_init(zip_error_t* error) { zip_function<&zip_error_init>("zip_error_init")(error); }

void zip_error_set(zip_error_t* error, int zip_code, int system_code) {
  zip_function<&zip_error_set>("zip_error_set")(error, zip_code, system_code);
}

zip_int64_t zip_error_to_data(const zip_error_t* error, void* data, zip_uint64_t length) {
  return zip_function<&zip_error_to_data>("zip_error_to_data")(error, data, length);
}

int zip_fclose(zip_file_t* file) { return zip_function<&zip_fclose>("zip_fclose")(file); }

zip_error_t* zip_file_get_error(zip_file_t* file) {
  return zip_function<&zip_file_get_error>("zip_file_get_error")(file);
}

zip_file_t* zip_fopen_index(zip_t* archive, zip_uint64_t index, zip_flags_t flags) {
  return zip_function<&zip_fopen_index>("zip_fopen_index")(archive, index, flags);
}

zip_int64_t zip_fread(zip_file_t* file, void* buffer, zip_uint64_t length) {
  return zip_function<&zip_fread>("zip_fread")(file, buffer, length);
}

zip_error_t* zip_get_error(zip_t* archive) {
  return zip_function<&zip_get_error>("zip_get_error")(archive);
}

const char* zip_get_name(zip_t* archive, zip_uint64_t index, zip_flags_t flags) {
  return zip_function<&zip_get_name>("zip_get_name")(archive, index, flags);
}

zip_int64_t zip_get_num_entries(zip_t* archive, zip_flags_t flags) {
  return zip_function<&zip_get_num_entries>("zip_get_num_entries")(archive, flags);
}

zip_int64_t zip_name_locate(zip_t* archive, const char* name, zip_flags_t flags) {
  return zip_function<&zip_name_locate>("zip_name_locate")(archive, name, flags);
}

zip_t* zip_open_from_source(zip_source_t* source, int flags, zip_error_t* error) {
  return zip_function<&zip_open_from_source>("zip_open_from_source")(source, flags, error);
}

void zip_source_free(zip_source_t* source) {
  zip_function<&zip_source_free>("zip_source_free")(source);
}

zip_source_t* zip_source_function_create(zip_source_callback callback, void* user_data,
                                         zip_error_t* error) {
  return zip_function<&zip_source_function_create>("zip_source_function_create")(callback,
                                                                                 user_data, error);
}

zip_int64_t zip_source_seek_compute_offset(zip_uint64_t offset, zip_uint64_t length, void* data,
                                           zip_uint64_t data_length, zip_error_t* error) {
  return zip_function<&zip_source_seek_compute_offset>("zip_source_seek_compute_offset")(
      offset, length, data, data_length, error);
}

int zip_source_stat(zip_source_t* source, zip_stat_t* stat) {
  return zip_function<&zip_source_stat>("zip_source_stat")(source, stat);
}

int zip_stat_index(zip_t* archive, zip_uint64_t index, zip_flags_t flags, zip_stat_t* stat) {
  return zip_function<&zip_stat_index>("zip_stat_index")(archive, index, flags, stat);
}

void zip_stat_init(zip_stat_t* stat) { zip_function<&zip_stat_init>("zip_stat_init")(stat); }

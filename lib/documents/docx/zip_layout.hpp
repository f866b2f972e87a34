#pragma once

#include <zip.h>

#include <filesystem>

namespace talvenor::documents {

// Checks where the entries of the archive at `path`, which libzip opened as `archive`, lie,
// reading its central directory and every local header. Word reads an archive whose two headers
// of an entry differ in times, versions, flags or extra fields, as many tools write them; what
// would let two readers see different documents is refused with a DocumentProblem: an entry
// whose headers disagree in its name, its packing or its sizes, two entries that share bytes, an
// entry reaching past the start of the central directory, a directory other than libzip's.
void check_zip_layout(const std::filesystem::path& path, zip_t* archive);

}  // namespace talvenor::documents

#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace talvenor::testing {

// A file made to be refused, and the one sentence its refusal gives: the message of the
// reader's or the writer's error, which is also the window's notice.
struct HostileFile {
  std::string what;  // the kind of trouble, for test traces
  std::filesystem::path path;
  std::string message;
};

// Documents that must be refused, each written into `dir` under a name of its own.
HostileFile honest_zip_bomb(const std::filesystem::path& dir);
HostileFile zip_bomb_declaring_small_sizes(const std::filesystem::path& dir);
HostileFile zip_declaring_a_huge_packed_size(const std::filesystem::path& dir);
HostileFile billion_laughs(const std::filesystem::path& dir);
HostileFile external_entity(const std::filesystem::path& dir);
HostileFile duplicate_part_names(const std::filesystem::path& dir);
HostileFile part_names_differing_in_case(const std::filesystem::path& dir);
HostileFile parts_sharing_their_bytes(const std::filesystem::path& dir);
HostileFile deeply_nested_elements(const std::filesystem::path& dir);
HostileFile truncated_zip(const std::filesystem::path& dir);
HostileFile encrypted_zip(const std::filesystem::path& dir);
HostileFile legacy_word_document(const std::filesystem::path& dir);
HostileFile empty_text(const std::filesystem::path& dir);
HostileFile binary_junk_text(const std::filesystem::path& dir);
HostileFile text_without_words(const std::filesystem::path& dir);
HostileFile text_no_font_draws(const std::filesystem::path& dir);
HostileFile folder_named_text(const std::filesystem::path& dir);
HostileFile damaged_docx_with_non_ascii_name(const std::filesystem::path& dir);
HostileFile junk_text_with_tcl_special_name(const std::filesystem::path& dir);
#ifndef _WIN32
// A named pipe with no writer: opening it for reading would wait forever.
HostileFile pipe_named_text(const std::filesystem::path& dir);
#endif

// Every document above, made in `dir`.
std::vector<HostileFile> hostile_documents(const std::filesystem::path& dir);

// An output picture path under a regular file, which no one can create.
HostileFile output_under_a_file(const std::filesystem::path& dir);

// Good documents whose names trip shells and Tcl, or are not ASCII; they must render.
std::filesystem::path text_with_tcl_special_name(const std::filesystem::path& dir);
std::filesystem::path docx_with_non_ascii_name(const std::filesystem::path& dir);

// A folder made at `dir / font_name`, where a font file is looked for.
std::filesystem::path folder_named_as_font(const std::filesystem::path& dir,
                                           const std::string& font_name);

}  // namespace talvenor::testing

/*
 * Serves JapaneseMorphology with MeCab. load_model builds a shared model from argv-style
 * arguments, either for a given dictionary folder or, once per process, for the system's
 * dictionary. Each MecabMorphology holds that model plus its own tagger and lattice. analyse
 * parses one sentence into the lattice, splits each node's comma-separated feature line and hands
 * Morpheme views to the visitor.
 */
#include <mecab.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/executable_path.hpp"
#include "platform/utf8_path.hpp"
#include "words/segmenters/japanese_morphology.hpp"

namespace talvenor::words {
namespace {

struct ModelCloser {
  void operator()(mecab_model_t* model) const { mecab_model_destroy(model); }
};
struct TaggerCloser {
  void operator()(mecab_t* tagger) const { mecab_destroy(tagger); }
};
struct LatticeCloser {
  void operator()(mecab_lattice_t* lattice) const { mecab_lattice_destroy(lattice); }
};

using Model = std::shared_ptr<mecab_model_t>;

// MeCab reads its settings from a resource file; a dictionary's own dicrc is one, so a
// dictionary folder needs nothing beside it.
std::vector<std::string> arguments_for(const std::optional<std::filesystem::path>& folder) {
  // The program name fills argv[0] by convention; with no folder, MeCab is left to its own
  // configured dictionary.
  std::vector<std::string> arguments = {"talvenor"};
  if (folder) {
    arguments.insert(arguments.end(), {"-r", platform::path_to_utf8(*folder / "dicrc"), "-d",
                                       platform::path_to_utf8(*folder)});
  }
  return arguments;
}

// Arguments go to MeCab one by one, never as one line for it to split.
Model load_model(const std::vector<std::string>& arguments) {
  // mecab_model_new takes non-const char*, so the arguments are copied into writable buffers, and
  // argv ends with a null like a program's.
  std::vector<std::string> copies = arguments;
  std::vector<char*> argv;
  argv.reserve(copies.size() + 1);
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);
  return Model(mecab_model_new(static_cast<int>(copies.size()), argv.data()), ModelCloser{});
}

std::optional<std::filesystem::path> folder_beside_program() {
  const std::filesystem::path program = platform::executable_path();
  if (program.empty()) return std::nullopt;
  std::filesystem::path folder = program.parent_path() / "dic";
  std::error_code error;
  // The error_code overload keeps an unreadable folder from throwing; any failure counts as no
  // folder.
  if (!std::filesystem::is_regular_file(folder / "dicrc", error)) return std::nullopt;
  return folder;
}

// The model of this system's dictionary, loaded on first use and kept.
const Model& system_model() {
  // Static initialization runs once, even across threads; a failed load is kept as well and never
  // retried.
  static const Model model = load_model(arguments_for(folder_beside_program()));
  return model;
}

// The fields of a feature line: part of speech, three subclasses, conjugation type and form,
// base form, reading and pronunciation.
std::array<std::string_view, 7> feature_fields(std::string_view feature) {
  // Only seven fields are kept: for 名詞,固有名詞,地域,一般,*,*,東京,トウキョウ,トーキョー, fields[6] is 東京 and the
  // reading is dropped; fields past the last comma stay empty.
  std::array<std::string_view, 7> fields{};
  for (std::string_view& field : fields) {
    const std::size_t comma = feature.find(',');
    field = feature.substr(0, comma);
    if (comma == std::string_view::npos) break;
    feature.remove_prefix(comma + 1);
  }
  return fields;
}

class MecabMorphology final : public JapaneseMorphology {
 public:
  explicit MecabMorphology(Model model)
      : model_(std::move(model)),
        tagger_(mecab_model_new_tagger(model_.get())),
        lattice_(mecab_model_new_lattice(model_.get())) {}

  bool ready() const { return tagger_ && lattice_; }

  void analyse(std::string_view sentence,
               const std::function<void(const Morpheme&)>& visit) override {
    mecab_lattice_set_sentence2(lattice_.get(), sentence.data(), sentence.size());
    // A failed parse visits nothing.
    if (mecab_parse_lattice(tagger_.get(), lattice_.get()) == 0) return;
    for (const mecab_node_t* node = mecab_lattice_get_bos_node(lattice_.get()); node != nullptr;
         node = node->next) {
      if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE) continue;
      const auto fields = feature_fields(node->feature != nullptr ? node->feature : "");
      // IPAdic writes * for an unknown base form; it becomes empty, as Morpheme promises.
      const std::string_view base = fields[6] == "*" ? std::string_view() : fields[6];
      // The surface is not null-terminated, so its length bounds it.
      visit({std::string_view(node->surface, node->length), fields[0], fields[1], fields[2], base});
    }
    mecab_lattice_clear(lattice_.get());
  }

 private:
  Model model_;
  std::unique_ptr<mecab_t, TaggerCloser> tagger_;
  std::unique_ptr<mecab_lattice_t, LatticeCloser> lattice_;
};

}  // namespace

std::unique_ptr<JapaneseMorphology> open_japanese_morphology(
    const std::optional<std::filesystem::path>& dictionary_folder) {
  const Model model =
      dictionary_folder ? load_model(arguments_for(dictionary_folder)) : system_model();
  if (!model) return nullptr;
  auto morphology = std::make_unique<MecabMorphology>(model);
  // A model can exist while its tagger or lattice fails to be created.
  if (!morphology->ready()) return nullptr;
  return morphology;
}

}  // namespace talvenor::words

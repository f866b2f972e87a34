// Setting a word top to bottom with its characters upright, as Chinese and Japanese are
// written in columns.

#include <cmath>
#include <unordered_map>

#include "fonts/vertical_metrics.hpp"
#include "fonts/vertical_orientation.hpp"
#include "fonts/word_raster.hpp"

namespace talvenor::fonts {

namespace {

// Characters that follow the one they belong to, or draw nothing, stand as their base does.
bool takes_its_bases_form(char32_t code_point) {
  return is_combining_mark(code_point) || is_default_ignorable(code_point);
}

// Vertical advances and origins beyond these are taken for damaged tables, not a design.
constexpr double shortest_sound_advance = 0.25;
constexpr double longest_sound_advance = 2.0;
constexpr double farthest_sound_offset = 3.0;
constexpr double cell_slack = 0.25;

// Whether every glyph's vertical advance is of a sane length and its ink lies in its cell, give
// or take a quarter em: damaged or careless vertical tables are not followed.
bool sound_vertical_positions(FT_Face face, const hb_glyph_info_t* infos,
                              const hb_glyph_position_t* positions, unsigned count) {
  const double em = face->units_per_EM;
  for (unsigned i = 0; i < count; ++i) {
    const double advance = -positions[i].y_advance / em;
    double top = 0, bottom = 0;
    if (!ink_rows(face, infos[i].codepoint, top, bottom)) return false;
    top = (positions[i].y_offset + top) / em;
    bottom = (positions[i].y_offset + bottom) / em;
    const bool in_cell = top == bottom || (top <= cell_slack && bottom >= -advance - cell_slack);
    if (advance < shortest_sound_advance || advance > longest_sound_advance || !in_cell ||
        std::abs(positions[i].x_offset / em) > farthest_sound_offset) {
      return false;
    }
  }
  return true;
}

// Whether the glyph is drawn turned: a sideways character, or one that stands only in a vertical
// form and was left in its horizontal one.
bool lies_sideways(hb_font_t* font, const hb_glyph_info_t& glyph, const VerticalForms& forms) {
  const auto known = forms.find(glyph.cluster);
  if (known == forms.end() || known->second.form == VerticalForm::upright) return false;
  if (known->second.form == VerticalForm::sideways) return true;
  hb_codepoint_t nominal = 0;
  return hb_font_get_nominal_glyph(font, known->second.character, &nominal) &&
         nominal == glyph.codepoint;
}

// How far the baseline lies below the top of a one-em line of the face: its ascender's share
// of the distance from ascender to descender.
double ascent_in_cell(FT_Face face) {
  constexpr double usual_ascent = 0.88;  // of Chinese fonts, for a face that does not say
  const double span = static_cast<double>(face->ascender) - face->descender;
  if (face->ascender <= 0 || span <= 0) return usual_ascent;
  return face->ascender / span;
}

}  // namespace

std::optional<FontRuns> WordRasteriser::upright_runs(std::string_view word, const FontRuns& runs) {
  ++calls_under_way_;
  auto upright = upright_runs_of(word, runs);
  --calls_under_way_;
  return upright;
}

std::optional<FontRuns> WordRasteriser::upright_runs_of(std::string_view word,
                                                        const FontRuns& runs) {
  const auto forms = vertical_forms(word);
  if (!forms) return std::nullopt;
  FontRuns upright;
  upright.runs = runs.runs;
  upright.upright = true;
  double pen = 0;
  for (const auto& run : runs.runs) shape_upright(word, run, *forms, upright, pen);
  upright.advance = pen;
  return upright;
}

// How each character of the word stands in a column, by its offset, or nullopt when the word
// is better turned as a whole: it has no upright character, or a run of more than two
// sideways ones (Vim設定, COVID19病毒), which would read across the column in a word read
// down it.
std::optional<VerticalForms> WordRasteriser::vertical_forms(std::string_view word) {
  constexpr int longest_sideways_run = 2;
  hb_buffer_clear_contents(buffer_);
  hb_buffer_add_utf8(buffer_, word.data(), static_cast<int>(word.size()), 0,
                     static_cast<int>(word.size()));
  unsigned count = 0;
  const hb_glyph_info_t* chars = hb_buffer_get_glyph_infos(buffer_, &count);
  VerticalForms forms;
  int sideways_run = 0;
  bool any_upright = false;
  for (unsigned i = 0; i < count; ++i) {
    if (takes_its_bases_form(chars[i].codepoint)) continue;
    const VerticalForm form = vertical_form(chars[i].codepoint);
    forms.emplace(chars[i].cluster, CharacterForm{chars[i].codepoint, form});
    sideways_run = form == VerticalForm::sideways ? sideways_run + 1 : 0;
    if (sideways_run > longest_sideways_run) return std::nullopt;
    any_upright = any_upright || form != VerticalForm::sideways;
  }
  if (!any_upright) return std::nullopt;
  return forms;
}

// Shapes one run top to bottom, which also takes the font's vertical forms ('vert'), and sets
// its glyphs on the font's vertical metrics, or one em apart, centred, where it has none. A
// character that stands only in a vertical form the font lacks, and a short sideways run, lie
// on their side in the column, turned to read down it.
void WordRasteriser::shape_upright(std::string_view word, const FontRuns::Run& run,
                                   const VerticalForms& forms, FontRuns& upright, double& pen) {
  hb_buffer_clear_contents(buffer_);
  hb_buffer_add_utf8(buffer_, word.data(), static_cast<int>(word.size()),
                     static_cast<unsigned>(run.offset), static_cast<int>(run.length));
  hb_buffer_set_direction(buffer_, HB_DIRECTION_TTB);
  hb_buffer_guess_segment_properties(buffer_);
  hb_font_t* font = vertical_font(*run.face);
  hb_shape(font, buffer_, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer_, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer_, &count);
  const double em = run.face->units_per_em();
  const bool own_metrics = FT_HAS_VERTICAL(run.face->ft_face()) &&
                           sound_vertical_positions(run.face->ft_face(), infos, positions, count);
  const double ascent = ascent_in_cell(run.face->ft_face());
  for (unsigned i = 0; i < count; ++i) {
    const unsigned id = infos[i].codepoint;
    const bool same_cell = i > 0 && infos[i].cluster == infos[i - 1].cluster;
    if (same_cell && !own_metrics) {
      upright.glyphs.push_back(upright.glyphs.back());  // a mark: in its base's cell
      upright.glyphs.back().id = id;
    } else if (lies_sideways(font, infos[i], forms)) {
      // Turned clockwise, the glyph's line is centred on the column: its top faces right.
      upright.glyphs.push_back({run.face, id, 0.5 - ascent, -pen, true});
      if (!same_cell) pen += hb_font_get_glyph_h_advance(font, id) / em;
    } else if (own_metrics) {
      upright.glyphs.push_back(
          {run.face, id, positions[i].x_offset / em, -pen + positions[i].y_offset / em});
      pen -= positions[i].y_advance / em;
    } else {
      const double width = hb_font_get_glyph_h_advance(font, id) / em;
      upright.glyphs.push_back({run.face, id, -width / 2, -pen - ascent});
      pen += 1;
    }
  }
}

hb_font_t* WordRasteriser::vertical_font(FontFace& face) {
  auto& font = vertical_fonts_[&face];
  if (font == nullptr) font = create_vertical_font(face);
  return font;
}

}  // namespace talvenor::fonts

#include "production/job_drawing.hpp"

namespace talvenor {
namespace {

constexpr const char* kWaitingTag = "waiting_text";

}  // namespace

void draw_waiting_text(const tk::Widget& area, const WindowScale& scale) {
  area.call({"create", "text", scale.px(300), scale.px(320), "-anchor", "center", "-text",
             "It is in process\nPlease wait...", "-font",
             tk::Obj::list({"Times New Roman", 30, "bold"}), "-tags", kWaitingTag});
}

void draw_notice(const tk::Widget& area, const WindowScale& scale, const std::string& notice) {
  area.call({"delete", kWaitingTag});
  area.call({"create", "text", scale.px(300), scale.px(320), "-anchor", "center", "-justify",
             "center", "-width", scale.px(520), "-text", notice, "-font",
             tk::Obj::list({"Times New Roman", 16, "bold"})});
}

}  // namespace talvenor

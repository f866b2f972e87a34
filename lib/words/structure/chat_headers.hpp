#pragma once

#include <optional>
#include <string_view>

namespace talvenor::words {

// The kinds of chat export whose header lines are told apart from messages.
enum class ChatFormat {
  none,
  // A line of its own before each message: a date and time with the sender's name (QQ's
  // "2021-03-04 12:34:56 昵称(12345678)", WeChat's "昵称 (2021-03-04 12:34:56):").
  header_lines,
  // "12:34<TAB>名前<TAB>本文", with lines of the date between days (LINE).
  tab_separated,
  // "12/31/20, 10:15 PM - Name: text", or "[12/31/20, 10:15:23 PM] Name: text" (WhatsApp).
  dated_prefix,
};

// The formats a text's lines are tried against, in order.
constexpr ChatFormat chat_formats[] = {ChatFormat::header_lines, ChatFormat::tab_separated,
                                       ChatFormat::dated_prefix};

// When `line` (without its line break) is a header of `format`: the message it carries,
// empty when it carries none. Nothing when it is no header.
std::optional<std::string_view> chat_message(ChatFormat format, std::string_view line);

}  // namespace talvenor::words

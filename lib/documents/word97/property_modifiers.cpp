#include "documents/word97/property_modifiers.hpp"

namespace talvenor::documents {

std::size_t modifier_operand_size(std::uint16_t code, std::string_view rest) {
  switch (code >> 13) {
    case 0:
    case 1:
      return 1;
    case 2:
    case 4:
    case 5:
      return 2;
    case 3:
      return 4;
    case 7:
      return 3;
    default:  // variable: a count byte, then that many bytes
      return rest.empty() ? 0 : 1 + static_cast<std::size_t>(static_cast<unsigned char>(rest[0]));
  }
}

}  // namespace talvenor::documents

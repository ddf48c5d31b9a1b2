// The text of an INI file as the parser takes it: UTF-8, whatever form a player's editor saved.
#pragma once

#include <optional>
#include <string>

namespace pegleap {

// The file's bytes as UTF-8 text. A file that starts with a UTF-16 byte-order mark (little or big
// endian) is converted; any other file is taken as it is, since INI text in UTF-8 or ASCII needs
// nothing done. Nothing when the bytes cannot be text in the form they announce: UTF-16 of an
// odd length or with a broken surrogate pair, or a UTF-32 byte-order mark. Such a file must be
// left as it is rather than read as empty and then saved over.
std::optional<std::string> iniText(const std::string& bytes);

}  // namespace pegleap

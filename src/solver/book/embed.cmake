# Writes OUTPUT, a C++ source that holds the bytes of each file of INPUTS (a list) in an array,
# for bookBytes() (book_bytes.hpp). Run as a script: cmake -DOUTPUT=... -DINPUTS=... -P embed.cmake
set(arrays "")
set(entries "")
set(number 0)
foreach(input IN LISTS INPUTS)
  file(READ "${input}" hex HEX)
  # Sixteen bytes to a line.
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x..,){16})" "\\1\n" bytes "${bytes}")
  get_filename_component(name "${input}" NAME)
  string(APPEND arrays "const std::uint8_t book${number}[] = {\n${bytes}\n};\n")
  string(APPEND entries "      {\"${name}\", book${number}},\n")
  math(EXPR number "${number} + 1")
endforeach()
file(WRITE "${OUTPUT}.new" "// Written by embed.cmake from the book files; not to be edited.
#include \"solver/book/book_bytes.hpp\"

namespace pegleap::solver {
namespace {
${arrays}}  // namespace

const std::vector<BookBytes>& bookBytes() {
  static const std::vector<BookBytes> all{
${entries}  };
  return all;
}

}  // namespace pegleap::solver
")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")

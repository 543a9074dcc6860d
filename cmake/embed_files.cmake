# SPDX-License-Identifier: GPL-3.0-or-later
# Writes OUT, a C++ source that holds the bytes of each of FILES (separated by |) as it stands on disk,
# defining `std::span<const lawha::EmbeddedFile> SYMBOL()` in namespace NAMESPACE.
# Run as: cmake -DOUT=... -DSYMBOL=... -DNAMESPACE=... -DFILES=a|b -P embed_files.cmake
string(REPLACE "|" ";" FILES "${FILES}")
set(body "")
set(rows "")
set(i 0)
foreach(file IN LISTS FILES)
  file(READ "${file}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  get_filename_component(name "${file}" NAME)
  string(APPEND body "const unsigned char k${i}[] = {${bytes}0};\n")
  string(APPEND rows "    {\"${name}\", {reinterpret_cast<const char*>(k${i}), ${size}}},\n")
  math(EXPR i "${i} + 1")
endforeach()
file(WRITE "${OUT}.tmp"
  "// Made by cmake/embed_files.cmake from the files it names; edit those, not this.\n"
  "#include \"app/embedded.h\"\n\n"
  "namespace ${NAMESPACE} {\nnamespace {\n${body}\n}  // namespace\n\n"
  "std::span<const lawha::EmbeddedFile> ${SYMBOL}() {\n"
  "  static const lawha::EmbeddedFile files[] = {\n${rows}  };\n  return files;\n}\n\n"
  "}  // namespace ${NAMESPACE}\n")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")

# Writes the bytes of INPUT to OUTPUT as C++ byte literals, to be included inside an array initialiser:
#   cmake -DINPUT=<file> -DOUTPUT=<file.inc> -P embed.cmake
if(NOT INPUT OR NOT OUTPUT)
  message(FATAL_ERROR "embed.cmake needs -DINPUT=<file> and -DOUTPUT=<file>")
endif()
file(READ "${INPUT}" bytes HEX)
if(bytes STREQUAL "")
  message(FATAL_ERROR "${INPUT} is empty")
endif()
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
string(REPEAT "0x[0-9a-f][0-9a-f]," 16 line)
string(REGEX REPLACE "(${line})" "\\1\n" bytes "${bytes}")
# A half-written file must never look up to date, so the result is moved into place whole.
file(WRITE "${OUTPUT}.part" "${bytes}\n")
file(RENAME "${OUTPUT}.part" "${OUTPUT}")

# Run by `cmake --install`: writes the desktop entry naming the installed game by its full path, so
# a launcher starts it from whatever prefix it was installed into (a prefix's bin/ may not be on PATH).
# Set by the install rule: FROSTBOUND_DESKTOP_IN, FROSTBOUND_DESKTOP_OUT, FROSTBOUND_BINDIR.
set(program "${FROSTBOUND_BINDIR}")
cmake_path(ABSOLUTE_PATH program BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}")
cmake_path(APPEND program "frostbound")
# Exec quotes the path: inside the quotes " ` $ and \ take a backslash, and the entry's own string
# escaping then doubles every backslash.
string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" program "${program}")
string(REPLACE "\\" "\\\\" program "${program}")
set(FROSTBOUND_EXEC "\"${program}\"")
configure_file("${FROSTBOUND_DESKTOP_IN}" "${FROSTBOUND_DESKTOP_OUT}" @ONLY)

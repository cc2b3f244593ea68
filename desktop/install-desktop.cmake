# Writes the window launcher and its menu entry at install time, naming the
# installed files by full paths, so that they follow the prefix given then
# (cmake --install --prefix), not only the one configured. Included from the
# install code with TIMBO_SOURCE_DIR, TIMBO_OUTPUT_DIR, TIMBO_BINDIR and
# TIMBO_DATADIR set.
foreach(dir TIMBO_BINDIR TIMBO_DATADIR)
  if(NOT IS_ABSOLUTE "${${dir}}")
    set(${dir} "${CMAKE_INSTALL_PREFIX}/${${dir}}")
  endif()
endforeach()

# A word for sh in single quotes: any path, blanks and quotes included.
function(sh_quoted out text)
  string(REPLACE "'" "'\\''" text "${text}")
  set(${out} "'${text}'" PARENT_SCOPE)
endfunction()

# A program for the Exec key of a desktop entry: in double quotes, with the
# quoting level's \ " ` $ escaped by a backslash, then the string level's
# backslash doubled, and % written %% (field codes).
function(exec_quoted out text)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  string(REPLACE "`" "\\`" text "${text}")
  string(REPLACE "$" "\\$" text "${text}")
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "%" "%%" text "${text}")
  set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

sh_quoted(TIMBO_BINARY "${TIMBO_BINDIR}/timbo")
sh_quoted(TIMBO_SAMPLE_DATA "${TIMBO_DATADIR}/timbo/sample-data")
exec_quoted(TIMBO_LAUNCHER "${TIMBO_BINDIR}/timbo-window")
configure_file("${TIMBO_SOURCE_DIR}/desktop/timbo-window.in" "${TIMBO_OUTPUT_DIR}/timbo-window" @ONLY)
configure_file("${TIMBO_SOURCE_DIR}/desktop/timbo.desktop.in" "${TIMBO_OUTPUT_DIR}/timbo.desktop" @ONLY)

# wgmouse_gzip(SOURCE OUTPUT_VARIABLE)
# Compresses SOURCE at build time into <build folder of the caller>/NAME.gz and
# sets OUTPUT_VARIABLE to that path, for files that are installed compressed
# (manual pages, the changelog). gzip -n leaves the name and time out, so the
# same file gives the same bytes.
find_program(GZIP_PROGRAM gzip REQUIRED)
function(wgmouse_gzip source output_variable)
  get_filename_component(name ${source} NAME)
  set(compressed ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz)
  add_custom_command(
    OUTPUT ${compressed}
    COMMAND ${GZIP_PROGRAM} -9n -c ${source} > ${compressed}
    DEPENDS ${source}
    COMMENT "Compressing ${name}")
  string(MAKE_C_IDENTIFIER "wgmouse_gzip_${name}" target)
  add_custom_target(${target} ALL DEPENDS ${compressed})
  set(${output_variable} ${compressed} PARENT_SCOPE)
endfunction()

# The Linux implementations of the platform services link against these system libraries.
function(mv_platform_dependencies target)
  pkg_check_modules(MV_PLATFORM_LIBS REQUIRED IMPORTED_TARGET GLOBAL
    gstreamer-1.0 gstreamer-pbutils-1.0 espeak-ng libcurl gumbo samplerate icu-uc)
  target_link_libraries(${target} PUBLIC PkgConfig::MV_PLATFORM_LIBS)

  # The web's table of encoding labels, from the webencodings package of the system's Python
  # (a Python of another installation may not have it).
  find_program(MV_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
  if(NOT MV_SYSTEM_PYTHON)
    find_program(MV_SYSTEM_PYTHON python3 REQUIRED)
  endif()
  set(labels ${CMAKE_CURRENT_BINARY_DIR}/generated/encoding_labels.inc)
  set(script ${PROJECT_SOURCE_DIR}/scripts/encoding_labels.py)
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/generated)
  add_custom_command(OUTPUT ${labels} COMMAND ${MV_SYSTEM_PYTHON} ${script} ${labels} DEPENDS ${script}
                     COMMENT "Encoding labels of the web")
  target_sources(${target} PRIVATE ${labels})
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated)
endfunction()

# The suite's Russian messages: one Qt translation catalog (.ts, kept with the code) per program
# plus one for the shared libraries. The build compiles each to .qm in bin/translations, beside the
# programs and the test executables, where common/ui/suite_translations.h loads them from; the
# installation puts them beside the installed programs.
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)

set(VORTANE_TRANSLATIONS_DIR ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/translations)
add_custom_target(vortane_translations ALL)
# `cmake --build build --target update_translations` refreshes every catalog from the marked texts
# of its folders (new texts come in unfinished, texts gone from the code go out).
add_custom_target(update_translations)
# The lupdate options every refresh uses, and the test that checks the catalogs against the code:
# no source locations, so that a moved line changes no catalog; the repository root to find the
# headers our includes name, without which lupdate cannot tell a class's namespace and files
# tr()'s texts under a context the running program never asks for.
set(VORTANE_LUPDATE_OPTIONS -silent -locations none -no-obsolete -extensions cpp,h
    -I "${PROJECT_SOURCE_DIR}" CACHE INTERNAL "")
find_package(Python3 COMPONENTS Interpreter)

# vortane_translations(<target> TS <file.ts> FOLDERS <folder>...)
# Compiles the catalog TS (relative to the calling folder) to .qm before target is built (and with
# every build). FOLDERS (relative to the repository root) hold the code whose marked texts the
# catalog translates.
function(vortane_translations target)
  cmake_parse_arguments(ARG "" "TS" "FOLDERS" ${ARGN})
  if(NOT ARG_TS OR NOT ARG_FOLDERS)
    message(FATAL_ERROR "vortane_translations(${target}): TS and FOLDERS are required")
  endif()
  get_filename_component(ts "${ARG_TS}" ABSOLUTE)
  set_source_files_properties("${ts}" PROPERTIES OUTPUT_LOCATION "${VORTANE_TRANSLATIONS_DIR}")
  qt_add_lrelease(${target} TS_FILES "${ts}" OPTIONS -silent NO_GLOBAL_TARGET)
  add_dependencies(vortane_translations ${target}_lrelease)

  set(folders)
  foreach(folder ${ARG_FOLDERS})
    list(APPEND folders "${PROJECT_SOURCE_DIR}/${folder}")
  endforeach()
  # A text whose context changed keeps its translation (cmake/refresh_catalog.py).
  add_custom_target(${target}_update_translations
    COMMAND Python3::Interpreter "${PROJECT_SOURCE_DIR}/cmake/refresh_catalog.py"
            "$<TARGET_FILE:Qt6::lupdate>" "${ts}" ${VORTANE_LUPDATE_OPTIONS} ${folders}
    VERBATIM)
  add_dependencies(update_translations ${target}_update_translations)
  # The catalogs and their folders, for the test of the catalogs: "file.ts=folder,folder".
  file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}" "${ts}")
  string(REPLACE ";" "," folder_list "${ARG_FOLDERS}")
  set_property(GLOBAL APPEND PROPERTY VORTANE_CATALOGS "${relative}=${folder_list}")
endfunction()

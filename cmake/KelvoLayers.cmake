# One library target per layer. Each target sees through its include path only its own folder
# (a link in build/include/<target>/ to it) and the folders of the targets it links, so an include
# that reaches a layer above fails to build instead of waiting for a review.

set(KELVO_INCLUDE_STAGE ${CMAKE_BINARY_DIR}/include)

# kelvo_stage_include(TARGET target ROOT root PATHS paths...): links build/include/<target>/<path>
# to the source folder or header <root>/<path> (root relative to the repository) and puts that
# folder on the target's public include path.
function(kelvo_stage_include)
  cmake_parse_arguments(ARG "" "TARGET;ROOT" "PATHS" ${ARGN})
  set(stage ${KELVO_INCLUDE_STAGE}/${ARG_TARGET})
  foreach(path ${ARG_PATHS})
    get_filename_component(parent ${stage}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    cmake_path(APPEND PROJECT_SOURCE_DIR ${ARG_ROOT} ${path} OUTPUT_VARIABLE source)
    file(CREATE_LINK ${source} ${stage}/${path} SYMBOLIC)
  endforeach()
  target_include_directories(${ARG_TARGET} PUBLIC ${stage})
endfunction()

# kelvo_add_layer(NAME target [ROOT root] FOLDER path [EXCLUDE regex...] [LINKS targets...]): a
# static library of every .cpp under <root>/<path> (new files join without editing the build),
# exposing that folder alone as <path>, and linking the layers below it.
function(kelvo_add_layer)
  cmake_parse_arguments(ARG "" "NAME;ROOT;FOLDER" "EXCLUDE;LINKS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${ARG_ROOT}/${ARG_FOLDER}/*.cpp)
  foreach(pattern ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  add_library(${ARG_NAME} STATIC ${sources})
  kelvo_stage_include(TARGET ${ARG_NAME} ROOT "${ARG_ROOT}" PATHS ${ARG_FOLDER})
  target_compile_options(${ARG_NAME} PRIVATE ${KELVO_WARNINGS})
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_LINKS})
endfunction()

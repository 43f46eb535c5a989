# JSON: Debian's header-only nlohmann-json3. Its package names all of /usr/include, which
# must stay out of a cross build (the host's C library would shadow the target's): there
# the build folder holds a link to its own folder only.
function(stratomat_use_nlohmann_json target)
  find_package(nlohmann_json 3 QUIET)
  if(nlohmann_json_FOUND AND NOT CMAKE_CROSSCOMPILING)
    target_link_libraries(${target} PUBLIC nlohmann_json::nlohmann_json)
    return()
  endif()
  find_path(STRATOMAT_NLOHMANN_ROOT nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT STRATOMAT_NLOHMANN_ROOT)
    message(FATAL_ERROR "nlohmann/json.hpp not found: install nlohmann-json3-dev")
  endif()
  set(nlohmann_include ${PROJECT_BINARY_DIR}/nlohmann-include)
  file(MAKE_DIRECTORY ${nlohmann_include})
  file(CREATE_LINK ${STRATOMAT_NLOHMANN_ROOT}/nlohmann ${nlohmann_include}/nlohmann SYMBOLIC)
  target_include_directories(${target} SYSTEM PUBLIC ${nlohmann_include})
endfunction()

# The header-only libraries (Debian's nlohmann-json3-dev and libcli11-dev), found one way
# in every build, native or cross: the folder of a library's headers is linked into a
# folder of the build that holds nothing else. Their packages' own CMake files name all
# of /usr/include, where a cross build would take the host's C library for its own.
set(STRATOMAT_HEADER_LIBRARIES ${PROJECT_BINARY_DIR}/header-libraries)

# Gives target (with scope PUBLIC, PRIVATE or INTERFACE) the library whose main header is
# header ("nlohmann/json.hpp"); package names what to install when it is missing.
function(stratomat_use_header_library target scope header package)
  get_filename_component(folder ${header} DIRECTORY)
  string(MAKE_C_IDENTIFIER ${folder} id)
  # The host's headers, in a cross build too: these libraries are the same for every target.
  find_path(STRATOMAT_${id}_ROOT ${header} PATHS /usr/include /usr/local/include NO_CMAKE_FIND_ROOT_PATH)
  if(NOT STRATOMAT_${id}_ROOT)
    message(FATAL_ERROR "${header} not found: install ${package}")
  endif()
  file(MAKE_DIRECTORY ${STRATOMAT_HEADER_LIBRARIES})
  file(CREATE_LINK ${STRATOMAT_${id}_ROOT}/${folder} ${STRATOMAT_HEADER_LIBRARIES}/${folder} SYMBOLIC)
  target_include_directories(${target} SYSTEM ${scope} ${STRATOMAT_HEADER_LIBRARIES})
endfunction()

function(stratomat_use_nlohmann_json target)
  stratomat_use_header_library(${target} PUBLIC nlohmann/json.hpp nlohmann-json3-dev)
endfunction()

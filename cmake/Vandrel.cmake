# Shared build settings for the project's own targets.

set(VANDREL_WARNINGS -Wall -Wextra -Wpedantic)
# Warnings stop the build only where our own scripts ask for it (scripts/test, CI): a new compiler's
# false alarm must not stop a player's or packager's plain build.
if(VANDREL_WERROR)
  list(APPEND VANDREL_WARNINGS -Werror)
endif()
# GCC 12 sees an overlap in std::string's operator+ (a literal before a temporary) once it inlines it
# at -O3, where there is none; GCC 13 no longer does.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND VANDREL_WARNINGS -Wno-restrict)
endif()
if(VANDREL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VANDREL_FUZZ needs clang: configure with CC=clang CXX=clang++")
  endif()
  # Everything is instrumented for coverage and checked by ASan + UBSan; only fuzz targets link libFuzzer's main.
  # clang 14 cannot emit the function-type check beside coverage in some of our sources.
  set(VANDREL_SAN_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-omit-frame-pointer
      -fno-sanitize-recover=undefined)
  add_compile_options(${VANDREL_SAN_FLAGS})
  add_link_options(-fsanitize=address,undefined)
elseif(VANDREL_SANITIZE)
  set(VANDREL_SAN_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_compile_options(${VANDREL_SAN_FLAGS})
  add_link_options(${VANDREL_SAN_FLAGS})
elseif(VANDREL_TSAN)
  # The receive thread against the main thread: scripts/test builds only the networking tests this way.
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

function(vandrel_warnings target)
  target_compile_options(${target} PRIVATE ${VANDREL_WARNINGS})
endfunction()

# A library made of every .cpp under the given folders (relative to the top), so adding a file
# needs no edit here.
function(vandrel_library target)
  cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE;LIBS" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${PROJECT_SOURCE_DIR}/${ex}/")
  endforeach()
  if(NOT sources)
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_LIBS})
    return()
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_LIBS})
  vandrel_warnings(${target})
endfunction()

# One GoogleTest executable per tests/<folder>, made of every .cpp in it.
function(vandrel_test_folder folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target test_${folder})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE vandrel_test_support ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  vandrel_warnings(${target})
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${folder})
endfunction()

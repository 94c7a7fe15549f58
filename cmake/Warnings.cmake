# Every target of the project compiles with these warnings, as errors.
add_library(kelvane_warnings INTERFACE)
target_compile_options(kelvane_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Werror -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough)
# GCC 12 reports false -Wrestrict overlaps inside libstdc++'s std::string at -O3
# (GCC bug 105329); the warning says nothing about our code there.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(kelvane_warnings INTERFACE -Wno-restrict)
endif()

# kelvane_add_library(<name> PUBLIC <deps...> [PRIVATE <deps...>])
# A static library of the *.cpp files of the calling folder. A folder that has no
# sources yet gives an interface library with the same dependencies.
#
# A source named *Avx2.cpp or *Avx512.cpp holds a fast path and alone is compiled for
# that instruction set (on x86-64); the portable code calls into it only where
# ActiveSimd() (platform/Simd.h) allows. Such a file calls no inline function that
# other sources share, so no code built for the instruction set reaches them.
function(kelvane_add_library name)
  cmake_parse_arguments(L "" "" "PUBLIC;PRIVATE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX ".*/main\\.cpp$")
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
    foreach(source IN LISTS sources)
      if(source MATCHES "Avx512\\.cpp$")
        set_source_files_properties(${source} PROPERTIES
          COMPILE_OPTIONS "-mavx2;-mavx512f;-mavx512bw;-mavx512vl;-mbmi2")
      elseif(source MATCHES "Avx2\\.cpp$")
        set_source_files_properties(${source} PROPERTIES COMPILE_OPTIONS "-mavx2")
      endif()
    endforeach()
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${L_PUBLIC} PRIVATE ${L_PRIVATE} kelvane_warnings)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${L_PUBLIC})
  endif()
endfunction()

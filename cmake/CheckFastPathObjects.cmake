# cmake -DNM=<nm> -DOBJECTS=<object|object|...> -P CheckFastPathObjects.cmake
# Fails when the object of a fast path (a source named *Avx2.cpp or *Avx512.cpp) defines
# weak code: an inline function or template that other sources share, compiled there for
# the instruction set, which the linker may pick for every caller. (Weak data, such as
# the type descriptors of the sanitizers, carries no instructions.)
string(REPLACE "|" ";" objects "${OBJECTS}")
set(checked 0)
foreach(object IN LISTS objects)
  if(NOT object MATCHES "Avx(2|512)\\.cpp\\.o$")
    continue()
  endif()
  math(EXPR checked "${checked} + 1")
  execute_process(COMMAND ${NM} -C --defined-only ${object}
                  OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${object}")
  endif()
  string(REGEX MATCHALL "[^\n]* [Wi] [^\n]*" shared "${symbols}")
  if(shared)
    string(REPLACE ";" "\n  " shared "${shared}")
    message(FATAL_ERROR "${object} defines shared inline code:\n  ${shared}")
  endif()
endforeach()
if(checked EQUAL 0)
  message(FATAL_ERROR "no fast path objects among ${OBJECTS}")
endif()
message(STATUS "${checked} fast path objects define no shared inline code")

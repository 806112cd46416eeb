# Compiles every C snippet of README.md as it stands, each as a C99 translation unit with the
# warnings of the library's own code, so that the README shows only code that compiles.
#
# cmake -DREADME=... -DINCLUDE_DIR=... -DC_COMPILER=... -DWORK_DIR=... -P readme_snippets.cmake

file(STRINGS ${README} lines)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(inside FALSE)
set(count 0)
foreach(line IN LISTS lines)
  if(inside AND line STREQUAL "```")
    set(inside FALSE)
    math(EXPR count "${count} + 1")
    file(WRITE ${WORK_DIR}/snippet${count}.c "${snippet}")
  elseif(inside)
    string(APPEND snippet "${line}\n")
  elseif(line STREQUAL "```c")
    set(inside TRUE)
    set(snippet "")
  endif()
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "no C snippet in ${README}")
endif()
foreach(index RANGE 1 ${count})
  execute_process(
    COMMAND ${C_COMPILER} -std=c99 -Wall -Wextra -Wpedantic -Wshadow -Wconversion
      -Wsign-conversion -Wdouble-promotion -Werror -fsyntax-only -I${INCLUDE_DIR}
      ${WORK_DIR}/snippet${index}.c
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the README's C snippet ${index} of ${count} does not compile")
  endif()
endforeach()
message(STATUS "the README's ${count} C snippets compile")

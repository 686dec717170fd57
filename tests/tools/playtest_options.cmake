# The tool's own options (`--package`, `-q`) may stand before or after the command. One script runs with them in
# each place; every run must pass and print the same, and the quiet ones must leave standard error empty while the
# game's log is on it without `-q`. Called by ctest with PLAYTEST (the program), PACKAGE and WORK (a scratch folder).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(script ${WORK}/launch.txt)
file(WRITE ${script} "seed 7\nlaunch\nwait 0.5\nprint screen\n")

# One entry a run, its words joined by "|"; `quiet` says which runs ask for quiet.
set(orders "--package|${PACKAGE}|script|${script}" "--package|${PACKAGE}|-q|script|${script}"
           "script|-q|--package|${PACKAGE}|${script}" "script|${script}|--package|${PACKAGE}|--quiet"
           "-q|script|--package|${PACKAGE}|${script}")
set(quiet OFF ON ON ON ON)
set(index 0)
foreach(args IN LISTS orders)
  string(REPLACE "|" ";" words "${args}")
  string(REPLACE "|" " " shown "${args}")
  list(GET quiet ${index} wantQuiet)
  execute_process(COMMAND ${PLAYTEST} ${words} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "playtest ${shown}: failed (${rc}):\n${err}")
  endif()
  if(out STREQUAL "")
    message(FATAL_ERROR "playtest ${shown}: printed nothing")
  endif()
  if(index EQUAL 0)
    set(first "${out}")
    if(err STREQUAL "")
      message(FATAL_ERROR "playtest ${shown}: the game logged nothing, so the quiet runs prove nothing")
    endif()
  elseif(NOT out STREQUAL first)
    message(FATAL_ERROR "playtest ${shown}: printed otherwise than playtest with the options first")
  endif()
  if(wantQuiet AND NOT err STREQUAL "")
    message(FATAL_ERROR "playtest ${shown}: -q left the game's log on standard error:\n${err}")
  endif()
  math(EXPR index "${index} + 1")
endforeach()

# Plays each of STAGES twice with one seed, each game in a fresh process, and fails unless both games print the
# same boards and the same calls to the host: with one seed, clock and input the game plays the same way. The board
# is printed after the bot's first move and when it has played the stage out. Called by ctest with PLAYTEST (the
# program), PACKAGE, FIXTURES (the test stages), SEED, STAGES and WORK (a scratch folder).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
find_program(DIFF diff)
foreach(stage ${STAGES})
  file(WRITE ${WORK}/${stage}.txt "seed ${SEED}\noverlay ${FIXTURES}\nlaunch\nwait 6\nstage ${stage}\n"
                                  "autoplay 1\nprint board\nautoplay\nprint board\nprint calls\n")
  foreach(run first second)
    execute_process(COMMAND ${PLAYTEST} --quiet --package ${PACKAGE} script ${WORK}/${stage}.txt
                    RESULT_VARIABLE rc OUTPUT_FILE ${WORK}/${stage}_${run}.out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "stage ${stage}, ${run} game: playtest failed (${rc}):\n${err}")
    endif()
  endforeach()
  file(READ ${WORK}/${stage}_first.out first)
  file(READ ${WORK}/${stage}_second.out second)
  if(first STREQUAL "")
    message(FATAL_ERROR "stage ${stage}: the game printed nothing")
  endif()
  if(NOT first STREQUAL second)
    set(shown "")
    if(DIFF)
      execute_process(COMMAND ${DIFF} ${WORK}/${stage}_first.out ${WORK}/${stage}_second.out OUTPUT_VARIABLE shown)
      string(SUBSTRING "${shown}" 0 4000 shown)
    endif()
    message(FATAL_ERROR "stage ${stage}: two games with seed ${SEED} ended differently (in ${WORK}):\n${shown}")
  endif()
endforeach()

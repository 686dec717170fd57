# The game library: everything above the engine. Folders join as they gain sources.
set(DORVY_GAME_DIRS app core level board effects ui popups tutorial_board)
set(GAME_SOURCES)
foreach(dir ${DORVY_GAME_DIRS})
  file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
  list(APPEND GAME_SOURCES ${dir_sources})
endforeach()
if(GAME_SOURCES)
  add_library(game STATIC ${GAME_SOURCES})
  target_link_libraries(game PUBLIC engine PRIVATE dorvy_warnings)
  target_compile_definitions(game PRIVATE DORVY_LEVEL_KEY="${DORVY_LEVEL_KEY}"
                                          $<$<BOOL:${DORVY_DEV_CHEATS}>:DORVY_DEV_CHEATS=1>)
endif()

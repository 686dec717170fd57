# The game library: everything above the engine. Folders join as they gain sources.
set(DORVY_GAME_DIRS app core level board effects ui popups tutorial_board)
set(GAME_SOURCES)
foreach(dir ${DORVY_GAME_DIRS})
  file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
  list(APPEND GAME_SOURCES ${dir_sources})
endforeach()
# The level key reaches code through a generated header: a compile definition cannot carry its "#" characters
# (the generator drops it). Tools that write level files link dorvy_level_key for the same value.
configure_file(${PROJECT_SOURCE_DIR}/cmake/level_key.h.in ${CMAKE_BINARY_DIR}/generated/level_key.h @ONLY)
add_library(dorvy_level_key INTERFACE)
target_include_directories(dorvy_level_key INTERFACE ${CMAKE_BINARY_DIR}/generated)
if(GAME_SOURCES)
  add_library(game STATIC ${GAME_SOURCES})
  target_link_libraries(game PUBLIC engine PRIVATE dorvy_warnings dorvy_level_key)
  target_compile_definitions(game PRIVATE $<$<BOOL:${DORVY_DEV_CHEATS}>:DORVY_DEV_CHEATS=1>)
endif()

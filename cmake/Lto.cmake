# Release builds of what ships or is measured (the game, the battle simulator, the benchmarks) are
# optimised across files at link time: the frame loop, the routines and the game's small accessors
# live in different files, and calls between them are most of a simulated battle. Every object is
# compiled with both its machine code and its intermediate form, so the tests and other tools link
# as before and only these targets pay for the longer link.
option(GAME_LTO "Link-time optimisation of the game, the simulator and the benchmarks in Release builds" ON)
set(GAME_LTO_ACTIVE OFF)
if(GAME_LTO AND CMAKE_BUILD_TYPE STREQUAL "Release" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT GAME_SANITIZE)
  set(GAME_LTO_ACTIVE ON)
  add_compile_options(-flto=auto -ffat-lto-objects)
  # The compiler driver optimises at link time on its own when it finds the intermediate form
  # (and a -fno-lto anywhere on the line wins), so each link says which it wants.
  add_link_options("$<IF:$<BOOL:$<TARGET_PROPERTY:GAME_LTO_LINK>>,-flto=auto,-fno-lto>")
endif()

# game_lto(target...): links those targets with link-time optimisation when it is on. The code is
# generated at link time there, so the link sees the same warnings as the compiler (and fails on
# them under warnings as errors).
function(game_lto)
  if(NOT GAME_LTO_ACTIVE)
    return()
  endif()
  foreach(t IN LISTS ARGN)
    set_target_properties(${t} PROPERTIES GAME_LTO_LINK ON)
    target_link_options(${t} PRIVATE ${GAME_WARNING_FLAGS} ${GAME_LTO_WARNING_FLAGS})
  endforeach()
endfunction()

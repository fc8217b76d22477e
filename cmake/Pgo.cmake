# Release builds can also be optimised from a profile of simulated battles (scripts/pgo does the
# two passes): GAME_PGO=generate builds an instrumented program whose runs write the profile into
# GAME_PGO_DIR, GAME_PGO=use rebuilds the same directory from it. Branch layout and inlining then
# follow what a battle really does; the arithmetic is the same, so a battle's outcome is too.
# Functions no training run reached keep the ordinary optimisation.
set(GAME_PGO "" CACHE STRING "Profile-guided optimisation of a Release build: empty (off), generate or use")
set_property(CACHE GAME_PGO PROPERTY STRINGS "" generate use)
set(GAME_PGO_DIR "${CMAKE_BINARY_DIR}/pgo-profile" CACHE PATH "Where the training runs write the profile and the optimised build reads it")
if(GAME_PGO)
  if(NOT CMAKE_BUILD_TYPE STREQUAL "Release" OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU" OR GAME_SANITIZE)
    message(FATAL_ERROR "GAME_PGO needs a Release build with GCC and no sanitizer")
  endif()
  if(GAME_PGO STREQUAL "generate")
    # The game has threads of its own (audio, network), so the counters are updated atomically.
    set(GAME_PGO_FLAGS -fprofile-generate -fprofile-update=prefer-atomic "-fprofile-dir=${GAME_PGO_DIR}")
  elseif(GAME_PGO STREQUAL "use")
    # Only the simulator is trained, so most of the game's files have no profile: that is expected.
    set(GAME_PGO_FLAGS -fprofile-use -fprofile-partial-training "-fprofile-dir=${GAME_PGO_DIR}" -Wno-missing-profile)
  else()
    message(FATAL_ERROR "GAME_PGO must be empty, generate or use, not '${GAME_PGO}'")
  endif()
  # Link-time optimisation generates the code at the link, which must see the same flags.
  add_compile_options(${GAME_PGO_FLAGS})
  add_link_options(${GAME_PGO_FLAGS})
endif()

add_library(game_warnings INTERFACE)
set(GAME_WARNING_FLAGS -Wall -Wextra -Wshadow -Woverloaded-virtual -Wno-unused-parameter -Wno-missing-field-initializers)
# GCC 12 reports overlapping copies inside std::string's operator+ ("text" + str) once it is inlined
# (-O2 and up) where none can happen (GCC bugs 105329 and 105651): a false alarm at a dozen sites of
# every optimised build, and at each new one. That one check is off for GCC 12 only; other
# compilers keep it.
set(GAME_LTO_WARNING_FLAGS)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND GAME_WARNING_FLAGS -Wno-restrict)
  # Inlined across files at link time, the same short-string copies raise the size checks'
  # relatives of that false alarm (a copy "reading 21 bytes from a region of size 16" out of a
  # string that holds its text elsewhere); those two are off at such links only.
  set(GAME_LTO_WARNING_FLAGS -Wno-stringop-overread -Wno-stringop-overflow)
endif()
if(GAME_WERROR)
  list(APPEND GAME_WARNING_FLAGS -Werror)
endif()
target_compile_options(game_warnings INTERFACE ${GAME_WARNING_FLAGS})
if(GAME_SANITIZE)
  target_compile_options(game_warnings INTERFACE -fsanitize=${GAME_SANITIZE} -fno-omit-frame-pointer)
  target_link_options(game_warnings INTERFACE -fsanitize=${GAME_SANITIZE})
endif()

add_library(game_warnings INTERFACE)
target_compile_options(game_warnings INTERFACE -Wall -Wextra -Wshadow -Woverloaded-virtual -Wno-unused-parameter -Wno-missing-field-initializers)
# GCC 12 reports overlapping copies inside std::string's operator+ ("text" + str) once it is inlined
# (-O2 and up) where none can happen (GCC bugs 105329 and 105651): a false alarm at a dozen sites of
# every optimised build, and at each new one. That one check is off for GCC 12 only; other
# compilers keep it.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(game_warnings INTERFACE -Wno-restrict)
endif()
if(GAME_WERROR)
  target_compile_options(game_warnings INTERFACE -Werror)
endif()
if(GAME_SANITIZE)
  target_compile_options(game_warnings INTERFACE -fsanitize=${GAME_SANITIZE} -fno-omit-frame-pointer)
  target_link_options(game_warnings INTERFACE -fsanitize=${GAME_SANITIZE})
endif()

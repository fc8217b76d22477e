# Development defaults of the build settings. Release builds override these on the command line
# (-DGAME_SAVE_PASSWORD=...); none of them is ever written into a source file, logged or shown.
set(GAME_SAVE_PASSWORD "menagerie-dev-save-password" CACHE STRING "Password of the save-file cipher")
set(GAME_SAVE_SALT "mngr-salt" CACHE STRING "Salt of the save-file key derivation (9 bytes)")
set(GAME_SAVE_IV "menagerie-dev-iv" CACHE STRING "Initialisation vector of the save-file cipher (16 bytes)")
# The game server checks the tokens against the save password, so the token salt is that password
# unless a build sets both apart on purpose.
set(GAME_TOKEN_SALT "${GAME_SAVE_PASSWORD}" CACHE STRING "Salt of the account tokens (by default the save password)")
set(GAME_SERVER_URL "http://127.0.0.1:18080" CACHE STRING "Base address of the game server")
set(GAME_AD_GAME_ID "0000000" CACHE STRING "Game identifier of the advertising service")
set(GAME_TEST_ACCOUNTS "" CACHE STRING "Semicolon-separated developer test accounts (empty outside developer builds)")
set(GAME_SERVER_URL_TESTING "http://127.0.0.1:18080" CACHE STRING "Base address of the development game server")
set(GAME_SOCIAL_PAGE_URL "https://menagerie.invalid/social" CACHE STRING "The game's social page")
set(GAME_IOS_APP_URL "https://menagerie.invalid/store/ios" CACHE STRING "The game's store page (iOS)")
set(GAME_ANDROID_APP_URL "https://menagerie.invalid/store/android" CACHE STRING "The game's store page (Android)")
set(GAME_STEAM_APP_URL "https://menagerie.invalid/store/pc" CACHE STRING "The game's store page (PC)")
set(GAME_GUEST_TOKEN "0000" CACHE STRING "Placeholder token stored for the guest player (four digits)")
set(GAME_MAKER_SITE_URL "https://menagerie.invalid" CACHE STRING "The maker's web site (no trailing slash)")
set(GAME_CONSOLE_CHEAT_PHRASE "show me the money" CACHE STRING "The title console's once-per-save money phrase (lower case)")
string(TOLOWER "${GAME_CONSOLE_CHEAT_PHRASE}" _cheat_lower)
string(STRIP "${GAME_CONSOLE_CHEAT_PHRASE}" _cheat_stripped)
if(GAME_CONSOLE_CHEAT_PHRASE STREQUAL "" OR NOT _cheat_lower STREQUAL GAME_CONSOLE_CHEAT_PHRASE
   OR NOT _cheat_stripped STREQUAL GAME_CONSOLE_CHEAT_PHRASE)
  # The console lower-cases and trims what is typed, so any other phrase could never be entered.
  message(FATAL_ERROR "GAME_CONSOLE_CHEAT_PHRASE must be lower case, not empty and without surrounding blanks")
endif()
if(NOT GAME_GUEST_TOKEN MATCHES "^[0-9][0-9][0-9][0-9]$")
  message(FATAL_ERROR "GAME_GUEST_TOKEN must be four digits")
endif()

// Start-up in its fixed order, the command loop, and the shutdown.
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <string>

#include "board/table.h"
#include "book/book.h"
#include "common/console_input.h"
#include "common/output.h"
#include "engine/command_loop.h"
#include "engine/config.h"
#include "engine/game_record.h"
#include "search/hash_table.h"
#include "search/pawn_hash.h"
#include "search/tablebase_registry.h"

namespace brivane {
namespace {

constexpr int MAX_TB_CACHE_MB = 2047;  // the cache size is handed over in an int of bytes

}  // namespace
}  // namespace brivane

int main() {
  using namespace brivane;
  // xboard interrupts engines that do not announce sigint=0; the feature lines stay two, so ignore it.
  std::signal(SIGINT, SIG_IGN);
  InitConsoleInput();

  // The board and evaluation tables are data made at compile time; nothing to build here.
  // Random numbers: only the book's choice draws from them.
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  // Settings, then the configuration file; without a known key the default file is written.
  SetDefaultSettings();
  if (!ReadConfigFile()) WriteDefaultConfig();
  // The log (emptied or kept) and the banner.
  StartLog();
  PrintBanner();
  // Endgame tablebases.
  tb_men = TbInit(settings.tb_path);
  if (tb_men > 0) {
    PrintAndLog("Loading " + std::to_string(tb_men) + "-man Endgame  Bases...\n");
    // The library allocates its own cache; the setting only sizes it.
    const int mb = settings.tb_cache_mb > MAX_TB_CACHE_MB ? MAX_TB_CACHE_MB : settings.tb_cache_mb;
    if (mb > 0) TbSetCache(nullptr, mb * 1048576);
  }
  // Search state, pawn cache and transposition table. The fresh table is zeroed and holds no
  // entries, so this ClearHash costs nothing and the feature lines come at once even with a 2 GB table.
  InitEngineSearch();
  InitPawnHash();
  InitHash(settings.hash_mb);
  ClearHash();
  // Books.
  LoadBooks();
  // A game at the start position, as "new" begins one.
  NewGame();
  // The protocol, until "quit" or the end of input.
  CommandLoop();

  FreeHash();
  return 0;
}

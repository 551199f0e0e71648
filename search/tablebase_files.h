// Endgame tablebases: finding the table files in a directory list and checking each one before the
// library sees it.
//
// The library crashes on some damaged files (a file of a few bytes gives a segmentation fault at the
// first probe) and can not be told to skip one file of a directory. So every candidate file is first
// probed in a child process, and the library only ever sees a private directory of links to the files
// that passed. That directory lives under the working directory, which the engine writes anyway (its
// log and book files), so that nothing depends on the environment.
#pragma once

#include <string>
#include <vector>

namespace brivane {

struct TbLinkedTables {
  int scheme = 0;                // 1..4 (.gtb.cp1 .. .gtb.cp4); 0 when no table file was found
  std::string directory;         // absolute; empty when no file passed its check
  std::vector<int> ordinals;     // the tables linked there, one sound file each
};

// Directories separated by ',' or ';' (blanks around them trimmed). Checks the files of the one
// scheme the library will read, prints one "*** " line for each file that fails, and links the first
// sound file of each table (in directory order) into a fresh directory.
TbLinkedTables TbLinkSoundTables(const char* directories);

// Removes a directory made by TbLinkSoundTables with everything in it.
void TbRemoveLinks(const std::string& directory);

}  // namespace brivane

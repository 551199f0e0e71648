/*
 * Scans the text with a rank and file cursor and hands each man to Table::PutMan; fits turns false
 * once a man or a skip runs past the edge, yet reading goes on.
 */
#include "board/placement.h"

#include "board/pieces.h"

namespace brivane {

PlacementRead ReadPlacement(const std::string& text, std::size_t end, Table* pos, bool mirror) {
  if (end > text.size()) end = text.size();
  int rank = 0, file = 0;  // rank 0 is the placement's first rank
  bool fits = true;
  std::size_t i = 0;
  for (; i < end && text[i] != ' '; ++i) {
    const char c = text[i];
    if (c == '/') {
      ++rank;
      file = 0;
    } else if (c >= '1' && c <= '8') {
      file += c - '0';
    } else if (int code = PieceCodeOfLetter(c)) {
      if (rank > 7 || file > 7) {
        fits = false;
      } else {
        if (mirror) code = OtherColour(code);
        // Example: rank 1, file 4 is A8 + 14 = e7, or with mirror A1 - 10 + 4 = e2.
        pos->PutMan(mirror ? A1 - 10 * rank + file : A8 + 10 * rank + file, code);
      }
      ++file;
    }
    if (file > 8) fits = false;
  }
  return {i, fits};
}

}  // namespace brivane

// Placeholder until the search is written.
#include "search/search.h"

namespace brivane {

uint64_t TotalNodes = 0;
int ply = 0;
Move vetka[MAX_PLY][MAX_PLY];
int length_vetka[MAX_PLY];
int stop_search = 0;
int search_depth = 0;
uint32_t time_begin = 0;
uint32_t time_for_analyze = 0;
int follow_pv = 0;
int root_scores[MAX_MOVES];

int RootSearch(Table*, int, int alpha, int, MoveList*) { return alpha; }
int AlphaBeta(Table*, int, int alpha, int) { return alpha; }
int NullSearch(Table*, int, int alpha, int) { return alpha; }
int Quiesce(Table*, int alpha, int) { return alpha; }
void ClearPV() {}

}  // namespace brivane

// Placeholder until book building is written.
#include "book/create_book.h"

namespace brivane {

void CreateBook(const std::string&) {}

}  // namespace brivane

// Attack and check tests. They read the position and change nothing.
#include "board/attacks_inline.h"
#include "board/table.h"

namespace brivane {

using attack_tests::Attacked;

int Table::IsAttacked(int s, int attacker) const {
  return (attacker ? Attacked<true>(*this, s) : Attacked<false>(*this, s)) ? 1 : 0;
}

int Table::InCheck(int side_to_test) const { return attack_tests::InCheck(*this, side_to_test) ? 1 : 0; }

}  // namespace brivane

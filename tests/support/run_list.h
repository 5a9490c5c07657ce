#pragma once
// The chosen item IDs of a run (lista_id, ile_w_liscie) set and read as a
// vector.
#include <vector>

#include "core/exercises.h"

namespace testsupport {

inline void set_list(const std::vector<int>& ids) {
    ile_w_liscie = static_cast<int>(ids.size());
    for (size_t k = 0; k < ids.size(); ++k)
        lista_id[k + 1] = ids[k];
}

inline std::vector<int> ids() {
    return {lista_id.begin() + 1, lista_id.begin() + 1 + ile_w_liscie};
}

} // namespace testsupport

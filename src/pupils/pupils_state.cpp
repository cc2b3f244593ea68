/*
 * Chains the module resets, then sets the two variables they do not cover.
 */
#include "pupils/pupils_state.h"

#include "pupils/project_service.h"
#include "pupils/selection_list.h"
#include "pupils/service_mode.h"
#include "pupils/text_loader.h"

void reset_pupils_state() {
    reset_selection_list();
    reset_text_loader();
    ServiceState = "aus";
    FolderExisted = false;
}

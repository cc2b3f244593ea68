#include "pupils/service_mode.h"

#include "menu/menu_bar.h"
#include "menu/menu_table.h"

std::string ServiceState = "aus";

void toggle_service_mode() {
    if (ServiceState == "ein") {
        ServiceState = "aus";
        set_service_menu(false);
        draw_menu_bar();
        return;
    }
    // Switching on asks for the teacher's code; that dialogue arrives with
    // the service functions, and until then service mode stays off.
}

#include "phone_server.h"

#include <type_traits>

// The module's one entry point: the program resolves it by name once it has loaded the module.
extern "C" Q_DECL_EXPORT bingo::PhoneServer* bingo_make_phone_server(const bingo::PhoneServerSetup& setup,
                                                                     const bingo::PhoneServerReport& report)
{
    return new bingo::web::Server(setup, report);
}

static_assert(std::is_same_v<decltype(&bingo_make_phone_server), bingo::MakePhoneServer>);

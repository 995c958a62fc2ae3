/*
 * Fills token with a fresh random UUID in text form. Only the generator's entropy failure is
 * caught, so any other exception passes to the caller. On failure token keeps its old text,
 * because generate() throws before the assignment.
 */
#include "ClientToken.h"

#include <boost/lexical_cast.hpp>
#include <boost/uuid/entropy_error.hpp>
#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid.hpp>
#include <boost/uuid/uuid_io.hpp>

#include "APICommon.h"

bool newClientToken(std::string& token) {
    try {
        boost::uuids::random_generator generate;
        token = boost::lexical_cast<std::string>(generate());
        return true;
    } catch (const boost::uuids::entropy_error& failure) {
        WriteReport("Client token: the random device cannot be read: %s", failure.what());
        return false;
    }
}

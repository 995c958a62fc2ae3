/*
 * Imports one buildup into the open project and reports the outcome to the waiting page. First it
 * picks the fill set for the host's language. Then it parses the shared request text and, when the
 * marker is accepted, prepares the property group, before any layer work so that globalPropGroup
 * is ready for the property phase. A well-formed buildup then yields building materials, one
 * composite, one placed element and its properties. Every path that sends an answer removes the
 * waiting modal first and then adds exactly one result or error modal.
 */
#include "ImportRun.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ACAPinc.h"
#include "APICommon.h"
#include "BuildingMaterials.h"
#include "BuildupText.h"
#include "Composite.h"
#include "ElementPlacement.h"
#include "Fills.h"
#include "Globals.h"
#include "Messages.h"
#include "PropertyGroup.h"
#include "PropertyPhase.h"
#include "StandardOutput.h"

namespace {

// Shown as the error modal's text when createBuildingMaterials returns nothing.
const char* const noMaterialMessage = "No building material could be created.";
// Used for every composite failure; refusalMessage also uses it as the start of its text.
const char* const noCompositeMessage = "The composite could not be created.";

// Without an answer the page would keep its waiting dialog up for ever.
void answerError(const std::string& message) {
    // The waiting modal is removed before the error modal is added, so the page ends up showing
    // the answer alone.
    sendRemoveModal();
    sendErrorAddModal(message.c_str());
}

// The same order as answerError; type says which result the page shows, importSucceeded or
// alreadyImported in this file.
void answerResult(const std::string& compositeName, messageType type) {
    sendRemoveModal();
    sendAddModal(compositeName.c_str(), type);
}

// Only the language code "GER" counts as German. The return code of ACAPI_Environment is not
// checked, so a failed read is judged on whatever appInfo.language then holds.
bool hostIsGerman() {
    API_ServerApplicationInfo appInfo;
    (void)ACAPI_Environment(APIEnv_ApplicationID, &appInfo, nullptr, nullptr);
    WriteReport("after ServerApp");
    const std::string language = appInfo.language.ToCStr().Get();
    WriteReport("after ServerApp");
    WriteReport("afterCreatePropertyGroup");
    return language == "GER";
}

// The request's text stays shared with currentElementData: read in place, never copied whole.
std::shared_ptr<const std::string> takeBuildupText() {
    // load() reads the shared pointer atomically. A null pointer means no request text, and an
    // empty string is handed back instead so the caller can dereference without a check.
    std::shared_ptr<const std::string> text = currentElementData.load();
    return text != nullptr ? text : std::make_shared<const std::string>();
}

// Answers whether the run goes on with the layers.
bool answerFormat(buildupStatus status) {
    // For example, unsupported sends "Selected Format is not supported." and returns false, so
    // importLayers is never called.
    switch (status) {
    case buildupStatus::empty:
        answerError("Empty");
        return false;
    case buildupStatus::unsupported:
        answerError("Selected Format is not supported.");
        return false;
    case buildupStatus::wellFormed:
        return true;
    }
    // Reached only by a status outside the three cases: no answer is sent and the run stops.
    return false;
}

void logClosingCounts(const compositeResult& composite, const buildupContent& content) {
    WriteReport("Building materials count is %i", composite.materialCount);
    // The first count comes from the composite and the second from the parsed layers, so a
    // mismatch between them shows in the log.
    WriteReport("Imported Building materials count is %i", static_cast<Int32>(content.layers.size()));
}

std::string refusalMessage(GSErrCode err) {
    // For example, err reads as "The composite could not be created. (<name of err>)".
    return std::string(noCompositeMessage) + " (" + ErrID_To_Name(err) + ")";
}

void placeAndAnswer(const compositeResult& composite, buildupContent& content) {
    // Elements name their composite in 16 bits; another composite's index would be taken instead.
    if (composite.index > INT16_MAX || composite.index < INT16_MIN) {
        WriteReport("Composite index does not fit an element: %i", composite.index);
        answerError(noCompositeMessage);
        return;
    }
    const API_Guid guid = createElement(static_cast<short>(composite.index), content.elementKind);
    // Success is sent whatever guid comes back. Properties follow only for a real element and at
    // least one property line.
    answerResult(content.compositeName, importSucceeded);
    if (guid != APINULLGuid && !content.properties.empty()) {
        importProperties(guid, content.properties);
    }
}

void importLayers(buildupContent& content, bool german) {
    // Checked before any building material exists, so a refused buildup leaves nothing behind in
    // the project.
    if (content.layers.size() > maxCompositeSkins) {
        WriteReport("Too many layers for one composite: %i", static_cast<Int32>(content.layers.size()));
        answerError(noCompositeMessage);
        return;
    }
    // One material per layer is expected; an empty result is the only failure test here.
    const std::vector<layerMaterial> materials = createBuildingMaterials(content.layers, german);
    if (materials.empty()) {
        answerError(noMaterialMessage);
        return;
    }
    const compositeResult composite =
        createComposite(content.layers, materials, content.compositeName, content.elementKind);
    // The first three states carry no host code, so they share the generic message.
    switch (composite.state) {
    case compositeState::noCount:
    case compositeState::noMemory:
    case compositeState::tooManySkins:
        answerError(noCompositeMessage);
        return;
    case compositeState::createFailed:
        WriteReport("Error create composite: %i", composite.error);
        // Only a composite of that name is "already imported"; any other refusal is an error.
        if (composite.error == APIERR_ATTREXIST) {
            answerResult(content.compositeName, alreadyImported);
        } else {
            answerError(refusalMessage(composite.error));
        }
        break;
    case compositeState::created:
        placeAndAnswer(composite, content);
        break;
    }
    // Runs after both createFailed and created, but not after the early returns above.
    logClosingCounts(composite, content);
}

} // namespace

// The steps must run in this order: the fills, then the parse, then the group, then the layers. An
// empty or unsupported buildup may still have created or loaded the property group.
void importFiles() {
    WriteReport("importFiles Start!");
    const bool german = hostIsGerman();
    if (german) {
        changeFillGerman();
    } else {
        changeFill();
    }
    WriteReport("updateBuildups!");
    writeLine("updateBuildups!");
    WriteReport("file is opened!");

    // The shared_ptr temporary lives until the end of this full expression, so the text is not
    // released while readBuildupText reads it.
    buildupContent content = readBuildupText(*takeBuildupText());
    if (content.markerAccepted) {
        // When the marker is not accepted, globalPropGroup keeps whatever an earlier run left in
        // it.
        createPropertyGroup(content.constructionName.c_str());
    }
    // answerFormat has already answered the page whenever it returns false.
    if (answerFormat(content.status)) {
        importLayers(content, german);
    }
}

// The collections of the document's model classes are compiled once, in the library: each one is
// thousands of functions (its storage, undo, delete rules and change reports, and the type-erased
// wrapper the controller keeps), which every file that makes or uses a collection would otherwise
// compile again.
#pragma once

#include "KQFile/AnyModelCollection.h"
#include "KQFile/ModelCollection.h"
#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/ImageModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/SlashModel.h"
#include "OrvaneCore/Document/VariantModel.h"

#include <memory>

// Declares that the collection of one model class, and the controller's wrapper of it, are
// compiled in exactly one file of the library, which spells the same with `template`.
#define ORVANE_EXTERN_MODEL_COLLECTION(Model)                                                     \
    extern template class KQFile::ModelCollection<Model>;                                          \
    extern template KQFile::AnyModelCollection::AnyModelCollection(                                \
        std::shared_ptr<KQFile::ModelCollection<Model>>)

#define ORVANE_INSTANTIATE_MODEL_COLLECTION(Model)                                                \
    template class KQFile::ModelCollection<Model>;                                                 \
    template KQFile::AnyModelCollection::AnyModelCollection(std::shared_ptr<KQFile::ModelCollection<Model>>)

ORVANE_EXTERN_MODEL_COLLECTION(OrvaneCore::DocumentModel);
ORVANE_EXTERN_MODEL_COLLECTION(OrvaneCore::VariantModel);
ORVANE_EXTERN_MODEL_COLLECTION(OrvaneCore::AlternateModel);
ORVANE_EXTERN_MODEL_COLLECTION(OrvaneCore::LayerModel);
ORVANE_EXTERN_MODEL_COLLECTION(OrvaneCore::GroupModel);
ORVANE_EXTERN_MODEL_COLLECTION(OrvaneCore::ClipMaskModel);
ORVANE_EXTERN_MODEL_COLLECTION(OrvaneCore::ImageModel);
ORVANE_EXTERN_MODEL_COLLECTION(OrvaneCore::ProxyModel);
ORVANE_EXTERN_MODEL_COLLECTION(OrvaneCore::AdornmentModel);
ORVANE_EXTERN_MODEL_COLLECTION(OrvaneCore::SlashModel);

#pragma once
// Everything a front end needs to run the host: the two managed states, the registry that
// holds them, and the dispatcher of the commands.
//
//   StateRegistry states;
//   auto& server = states.manage(std::make_unique<ServerState>());  // empty slot, "unchecked"
//   auto& gate = states.manage(std::make_unique<ModelGate>());      // empty cache
//   PickedPaths picked;                                               // fed by the save dialog
//   Dispatcher dispatcher(server, gate, picked);
//   std::string reply = to_reply_json(dispatcher.dispatch(name, args));  // on the command thread
//
//   CommandRouter router(dispatcher, push_to_command_thread);         // every command, one at a time
//   router.route(name, args, [](CommandReply reply) { … });
//
//   OcrService ocr;                                                   // its own thread, one engine
//   OcrUploads uploads(fill_random, steady_clock::now, ocr_upload_lifetime);  // paths to post images to
//   reply(issue_ocr_upload(uploads, args));                           // `ocr_upload`
//   read_posted_page(ocr, *uploads.redeem(token), image, reply);      // a post to that path

#include "lib/bridge/command_router.hpp"
#include "lib/bridge/dispatcher.hpp"
#include "lib/bridge/ocr_upload.hpp"
#include "lib/core/state_registry.hpp"
#include "lib/engine/server_manager.hpp"
#include "lib/model/model_gate.hpp"
#include "lib/ocr/ocr_service.hpp"

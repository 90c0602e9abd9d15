<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Kestrane</name>
    <message id="QueueWindow25">
        <source>%1 stopped</source>
        <translation>%1 arrêtés</translation>
    </message>
    <message id="QueueWindow24">
        <source>%1 failed</source>
        <translation>%1 en échec</translation>
    </message>
    <message id="SourceFacts1">
        <source>%1 is a reference movie: its media lie in other files. Save a self-contained copy of it first (the main window offers one when it opens the movie).</source>
        <translation>%1 est un film de référence : ses médias se trouvent dans d’autres fichiers. Enregistrez-en d’abord une copie autonome (la fenêtre principale la propose quand elle ouvre le film).</translation>
    </message>
    <message id="QueueState1">
        <source>Waiting</source>
        <translation>En attente</translation>
    </message>
    <message id="QueueState2">
        <source>Running</source>
        <translation>En cours</translation>
    </message>
    <message id="QueueState3">
        <source>Paused</source>
        <translation>En pause</translation>
    </message>
    <message id="QueueState4">
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message id="QueueState5">
        <source>Failed</source>
        <translation>Échec</translation>
    </message>
    <message id="QueueState6">
        <source>Stopped</source>
        <translation>Arrêté</translation>
    </message>
    <message id="QueueState7">
        <source>Interrupted, waiting</source>
        <translation>Interrompu, en attente</translation>
    </message>
    <message id="QueueWindow1">
        <source>Source</source>
        <translation>Source</translation>
    </message>
    <message id="QueueWindow2">
        <source>Destination</source>
        <translation>Destination</translation>
    </message>
    <message id="QueueWindow3">
        <source>Settings</source>
        <translation>Réglages</translation>
    </message>
    <message id="QueueWindow4">
        <source>State</source>
        <translation>État</translation>
    </message>
    <message id="QueueWindow5">
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
    <message id="QueueWindow6">
        <source>Queue</source>
        <translation>File d’attente</translation>
    </message>
    <message id="QueueWindow7">
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message id="QueueWindow8">
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message id="QueueWindow9">
        <source>Resume</source>
        <translation>Reprendre</translation>
    </message>
    <message id="QueueWindow10">
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message id="QueueWindow11">
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message id="QueueWindow12">
        <source>Retry</source>
        <translation>Réessayer</translation>
    </message>
    <message id="QueueWindow13">
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message id="QueueWindow15">
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message id="QueueWindow16">
        <source>Show in Folder</source>
        <translation>Afficher dans le dossier</translation>
    </message>
    <message id="QueueWindow17">
        <source>The queue is empty. Drop movies or folders here, or use Add to Queue in the main window.</source>
        <translation>La file d’attente est vide. Déposez ici des films ou des dossiers, ou utilisez « Ajouter à la file » dans la fenêtre principale.</translation>
    </message>
    <message id="QueueWindow18">
        <source>%1 waiting · %2 running · %3 done</source>
        <translation>%1 en attente · %2 en cours · %3 terminés</translation>
    </message>
    <message id="QueueWindow21">
        <source>The queue cannot be saved</source>
        <translation>La file d’attente ne peut pas être enregistrée</translation>
    </message>
    <message id="QueueWindow22">
        <source>The queue %1 cannot be written (%2). It goes on in this window, but a restart would lose the changes.</source>
        <translation>La file d’attente %1 ne peut pas être écrite (%2). Elle continue dans cette fenêtre, mais un redémarrage perdrait les modifications.</translation>
    </message>
    <message id="QueueWindow23">
        <source>About the queue</source>
        <translation>À propos de la file d’attente</translation>
    </message>
    <message id="QueueIntake1">
        <source>Reading the movies for the queue…</source>
        <translation>Lecture des films pour la file d’attente…</translation>
    </message>
    <message id="QueueIntake2">
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message id="QueueIntake3">
        <source>%1: not a movie file</source>
        <translation>%1 : ce n’est pas un fichier de film</translation>
    </message>
    <message id="QueueIntake4">
        <source>Some movies were not added to the queue</source>
        <translation>Certains films n’ont pas été ajoutés à la file d’attente</translation>
    </message>
    <message id="PrefsControl1">
        <source>Choose</source>
        <translation>Choisir</translation>
    </message>
    <message id="QueueEnd2">
        <source>Not converted: %1</source>
        <translation>Non convertis : %1</translation>
    </message>
    <message id="QueueEnd1">
        <source>Queue finished: %1 of %2 movies converted</source>
        <translation>File d’attente terminée : %1 films convertis sur %2</translation>
    </message>
    <message id="QueueSummary7">
        <source>no sound</source>
        <translation>sans son</translation>
    </message>
    <message id="QueueSummary6">
        <source>stereo</source>
        <translation>stéréo</translation>
    </message>
    <message id="QueueSummary5">
        <source>mono</source>
        <translation>mono</translation>
    </message>
    <message id="QueueSummary4">
        <source>%1 %2 kbit/s %3</source>
        <translation>%1 %2 kbit/s %3</translation>
    </message>
    <message id="QueueSummary3">
        <source>%1 kbit/s</source>
        <translation>%1 kbit/s</translation>
    </message>
    <message id="QueueSummary2">
        <source>2 passes</source>
        <translation>2 passes</translation>
    </message>
    <message id="QueueSummary1">
        <source>quality %1</source>
        <translation>qualité %1</translation>
    </message>
    <message id="Queue2">
        <source>Some jobs of the queue %1 were left out:
%2</source>
        <translation>Des tâches de la file d’attente %1 ont été écartées :
%2</translation>
    </message>
    <message id="Queue1">
        <source>The queue %1 could not be read (%2). It was set aside as %3, and the queue starts empty.</source>
        <translation>La file d’attente %1 n’a pas pu être lue (%2). Elle a été mise de côté sous le nom %3 et la file repart vide.</translation>
    </message>
    <message id="JobResult3">
        <source>a file of that name appeared while the movie was converted, and was left as it was</source>
        <translation>un fichier de ce nom est apparu pendant la conversion, et a été laissé tel quel</translation>
    </message>
    <message id="JobTiming6">
        <source>Into %1</source>
        <translation>Vers %1</translation>
    </message>
    <message id="JobTiming5">
        <source>about %1 left</source>
        <translation>encore %1 environ</translation>
    </message>
    <message id="JobTiming4">
        <source>%1 worked</source>
        <translation>%1 écoulé</translation>
    </message>
    <message id="JobTiming3">
        <source>%1 frames a second</source>
        <translation>%1 images par seconde</translation>
    </message>
    <message id="JobTiming2">
        <source>%1× real time</source>
        <translation>%1× le temps réel</translation>
    </message>
    <message id="JobTiming1">
        <source>%1 % of the job</source>
        <translation>%1 % du travail</translation>
    </message>
    <message id="FilePanels2">
        <source>All files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message id="Formats9">
        <source>Constant quality is encoded in one pass.</source>
        <translation>La qualité constante est encodée en une passe.</translation>
    </message>
    <message id="Formats8">
        <source>Constant quality is not offered for %1 video: give a bitrate or a target size.</source>
        <translation>La qualité constante n'est pas proposée pour la vidéo %1 : indiquez un débit ou une taille de fichier.</translation>
    </message>
    <message id="Formats7">
        <source>Constant quality for %1 runs from %2.</source>
        <translation>La qualité constante du %1 va %2.</translation>
    </message>
    <message id="Formats6">
        <source>%1 video is encoded in one pass only.</source>
        <translation>La vidéo %1 n'est encodée qu'en une passe.</translation>
    </message>
    <message id="Formats5">
        <source>%1 (best picture) to %2 (smallest file)</source>
        <translation>de %1 (meilleure image) à %2 (fichier le plus petit)</translation>
    </message>
    <message id="Formats4">
        <source>This container or codec is not one Kestrane writes.</source>
        <translation>Kestrane n'écrit pas ce format ou ce codec.</translation>
    </message>
    <message id="Formats3">
        <source>%1 cannot hold %2 sound.</source>
        <translation>Un fichier %1 ne peut pas contenir de son %2.</translation>
    </message>
    <message id="Formats2">
        <source>%1 cannot hold %2 video.</source>
        <translation>Un fichier %1 ne peut pas contenir de vidéo %2.</translation>
    </message>
    <message id="Formats1">
        <source>AV1 is encoded in one pass: ffmpeg 5.1 cannot hand SVT-AV1 the statistics of a first pass. Choose constant quality for the best picture at a given size.</source>
        <translation>L'AV1 est encodé en une passe : ffmpeg 5.1 ne sait pas transmettre à SVT-AV1 les statistiques d'une première passe. Choisissez la qualité constante pour la meilleure image à une taille donnée.</translation>
    </message>
    <message id="JobResult2">
        <source>Nothing was kept: %1 is as it was before the conversion, and the temporary files were deleted.</source>
        <translation>Rien n'a été gardé : %1 est tel qu'il était avant la conversion, et les fichiers temporaires ont été supprimés.</translation>
    </message>
    <message id="JobResult1">
        <source>The converted movie could not be saved as %1: %2.</source>
        <translation>Le film converti n'a pas pu être enregistré sous %1 : %2.</translation>
    </message>
    <message id="SourceRefusal1">
        <source>This is not a movie file but a pipe, a device or a socket. Kestrane converts movies saved as files.</source>
        <translation>Ce n'est pas un fichier de film mais un tube, un périphérique ou une socket. Kestrane convertit des films enregistrés dans des fichiers.</translation>
    </message>
    <message id="SourceRefusal2">
        <source>Its header describes a picture of %1 at %2, which no camera records: the movie is damaged.</source>
        <translation>Son en-tête décrit une image de %1 à %2, ce qu'aucune caméra n'enregistre : le film est endommagé.</translation>
    </message>
    <message id="Toolbar1">
        <source>Customize Toolbar…</source>
        <translation>Personnaliser la barre d'outils…</translation>
    </message>
    <message id="Toolbar2">
        <source>Customize Toolbar</source>
        <translation>Personnaliser la barre d'outils</translation>
    </message>
    <message id="Toolbar3">
        <source>Add ▸</source>
        <translation>Ajouter ▸</translation>
    </message>
    <message id="Toolbar4">
        <source>◂ Remove</source>
        <translation>◂ Retirer</translation>
    </message>
    <message id="Toolbar5">
        <source>Move Up</source>
        <translation>Monter</translation>
    </message>
    <message id="Toolbar6">
        <source>Move Down</source>
        <translation>Descendre</translation>
    </message>
    <message id="Toolbar7">
        <source>Available items:</source>
        <translation>Éléments disponibles :</translation>
    </message>
    <message id="Toolbar8">
        <source>On the toolbar:</source>
        <translation>Dans la barre d'outils :</translation>
    </message>
    <message id="Toolbar9">
        <source>Separator</source>
        <translation>Séparateur</translation>
    </message>
    <message id="Toolbar10">
        <source>Flexible Space</source>
        <translation>Espace flexible</translation>
    </message>
    <message id="FilePanels1">
        <source>Movies (%1)</source>
        <translation>Films (%1)</translation>
    </message>
    <message id="PreviewWindow1">
        <source>This movie could not be loaded for playing.</source>
        <translation>Ce film n'a pas pu être chargé pour la lecture.</translation>
    </message>
    <message id="PreviewWindow2">
        <source>This movie cannot be played.</source>
        <translation>Ce film ne peut pas être lu.</translation>
    </message>
    <message id="PreviewWindow3">
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message id="KestraneCTRL1">
        <source>This file cannot be opened</source>
        <translation>Ce fichier ne peut pas être ouvert</translation>
    </message>
    <message id="KestraneCTRL2">
        <source>Kestrane reads movies whose names end in %1. Drop or open one of those.</source>
        <translation>Kestrane lit les films dont le nom se termine par %1. Déposez ou ouvrez l'un de ceux-ci.</translation>
    </message>
    <message id="KestraneCTRL3">
        <source>This movie cannot be read</source>
        <translation>Ce film ne peut pas être lu</translation>
    </message>
    <message id="KestraneCTRL4">
        <source>ffmpeg could not find the codec parameters of this movie. It may be damaged, or its codec cannot be decoded.</source>
        <translation>ffmpeg n'a pas trouvé les paramètres du codec de ce film. Il est peut-être endommagé, ou son codec ne peut pas être décodé.</translation>
    </message>
    <message id="KestraneCTRL5">
        <source>Unknown</source>
        <translation>Inconnu</translation>
    </message>
    <message id="KestraneCTRL6">
        <source>The conversion cannot start</source>
        <translation>La conversion ne peut pas commencer</translation>
    </message>
    <message id="KestraneCTRL7">
        <source>No movie is loaded.
</source>
        <translation>Aucun film n'est chargé.
</translation>
    </message>
    <message id="KestraneCTRL8">
        <source>Enter the output width and height.
</source>
        <translation>Indiquez la largeur et la hauteur de sortie.
</translation>
    </message>
    <message id="KestraneCTRL9">
        <source>The output width and height must be multiples of 16.
</source>
        <translation>La largeur et la hauteur de sortie doivent être des multiples de 16.
</translation>
    </message>
    <message id="KestraneCTRL10">
        <source>The video bitrate must be above 0 kbit/s.
</source>
        <translation>Le débit vidéo doit être supérieur à 0 kbit/s.
</translation>
    </message>
    <message id="KestraneCTRL14">
        <source>Crop…</source>
        <translation>Recadrer…</translation>
    </message>
    <message id="KestraneCTRL15">
        <source>Remove Crop</source>
        <translation>Annuler le recadrage</translation>
    </message>
    <message id="KestraneCTRL16">
        <source>Adapt the size to the crop?</source>
        <translation>Adapter la taille au recadrage ?</translation>
    </message>
    <message id="KestraneCTRL17">
        <source>A crop is set. Kestrane can shrink the new output size by the share of the picture that the crop removes.</source>
        <translation>Un recadrage est défini. Kestrane peut réduire la nouvelle taille de sortie de la part de l'image que le recadrage retire.</translation>
    </message>
    <message id="KestraneCTRL18">
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message id="KestraneCTRL19">
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message id="KestraneCTRL20">
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message id="KestraneCTRL21">
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message id="KestraneCTRL22">
        <source>This movie has no sound</source>
        <translation>Ce film n'a pas de son</translation>
    </message>
    <message id="KestraneCTRL23">
        <source>The source has no audio track, so the output cannot carry audio.</source>
        <translation>La source n'a pas de piste audio : le fichier converti ne peut pas contenir de son.</translation>
    </message>
    <message id="KestraneCTRL24">
        <source>Convert</source>
        <translation>Convertir</translation>
    </message>
    <message id="KestraneCTRL25">
        <source>Converted movie.%1</source>
        <translation>Film converti.%1</translation>
    </message>
    <message id="KestraneCTRL26">
        <source>This file may play in QuickTime</source>
        <translation>Ce fichier pourra peut-être être lu par QuickTime</translation>
    </message>
    <message id="KestraneCTRL27">
        <source>This file will play in QuickTime</source>
        <translation>Ce fichier sera lisible par QuickTime</translation>
    </message>
    <message id="KestraneCTRL28">
        <source>This file will not play in QuickTime</source>
        <translation>Ce fichier ne sera pas lisible par QuickTime</translation>
    </message>
    <message id="KestraneCTRL29">
        <source>An AVI file with MPEG-4 or XviD video plays in QuickTime only when a DivX or XviD component is installed.</source>
        <translation>Un fichier AVI en MPEG-4 ou XviD n'est lu par QuickTime que si un composant DivX ou XviD est installé.</translation>
    </message>
    <message id="KestraneCTRL30">
        <source>QuickTime reads neither H.264 video in an AVI file nor MP3 sound in an MP4 file.</source>
        <translation>QuickTime ne lit ni la vidéo H.264 dans un fichier AVI, ni le son MP3 dans un fichier MP4.</translation>
    </message>
    <message id="KestraneCTRL31">
        <source>An MP4 file with AAC sound, or with no sound, plays in QuickTime and on most players.</source>
        <translation>Un fichier MP4 avec du son AAC, ou sans son, est lu par QuickTime et par la plupart des lecteurs.</translation>
    </message>
    <message id="KestraneCTRL32">
        <source>This movie needs an intermediate DV file</source>
        <translation>Ce film demande un fichier DV intermédiaire</translation>
    </message>
    <message id="KestraneCTRL33">
        <source>Its codec cannot be read directly by the conversion tools, so Kestrane first exports it to an intermediate movie. This takes more time and disk space.</source>
        <translation>Son codec ne peut pas être lu directement par les outils de conversion : Kestrane l'exporte d'abord vers un film intermédiaire. Cela demande plus de temps et d'espace disque.</translation>
    </message>
    <message id="KestraneCTRL34">
        <source>Don't Show Again</source>
        <translation>Ne plus afficher</translation>
    </message>
    <message id="KestraneCTRL35">
        <source>credits.html</source>
        <translation>credits_fr.html</translation>
    </message>
    <message id="KestraneCTRL36">
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message id="KestraneCTRL37">
        <source>Kestrane is up to date</source>
        <translation>Kestrane est à jour</translation>
    </message>
    <message id="KestraneCTRL38">
        <source>You have the latest version, %1.</source>
        <translation>Vous avez la dernière version, %1.</translation>
    </message>
    <message id="KestraneCTRL39">
        <source>A new version of Kestrane is available</source>
        <translation>Une nouvelle version de Kestrane est disponible</translation>
    </message>
    <message id="KestraneCTRL40">
        <source>Kestrane %1 is available. Do you want to see what is new and download it?</source>
        <translation>Kestrane %1 est disponible. Voulez-vous voir les nouveautés et la télécharger ?</translation>
    </message>
    <message id="KestraneCTRL41">
        <source>The update server did not answer</source>
        <translation>Le serveur de mises à jour n'a pas répondu</translation>
    </message>
    <message id="KestraneCTRL42">
        <source>The list of updates could not be fetched or read. Check your connection and try again later.</source>
        <translation>La liste des mises à jour n'a pas pu être obtenue ou lue. Vérifiez votre connexion et réessayez plus tard.</translation>
    </message>
    <message id="KestraneCTRL43">
        <source>This system is older than Kestrane expects</source>
        <translation>Ce système est plus ancien que ce qu'attend Kestrane</translation>
    </message>
    <message id="KestraneCTRL44">
        <source>Kestrane runs, but conversions may be slow or some windows may not work as they should.</source>
        <translation>Kestrane fonctionne, mais les conversions peuvent être lentes ou certaines fenêtres ne pas fonctionner comme prévu.</translation>
    </message>
    <message id="KestraneCTRL46">
        <source>This is a reference movie</source>
        <translation>Ceci est un film de référence</translation>
    </message>
    <message id="KestraneCTRL47">
        <source>Its media lies in other files. Kestrane can save a self-contained copy of it first. Do you want to make one now?</source>
        <translation>Ses médias se trouvent dans d'autres fichiers. Kestrane peut d'abord en enregistrer une copie autonome. Voulez-vous la créer maintenant ?</translation>
    </message>
    <message id="KestraneCTRL48">
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message id="KestraneCTRL49">
        <source>self-contained</source>
        <translation>autonome</translation>
    </message>
    <message id="EncodingProcess1">
        <source>Converting %1</source>
        <translation>Conversion de %1</translation>
    </message>
    <message id="EncodingProcess2">
        <source>Encoding the audio…</source>
        <translation>Encodage du son…</translation>
    </message>
    <message id="EncodingProcess3">
        <source>Extracting the audio…</source>
        <translation>Extraction du son…</translation>
    </message>
    <message id="EncodingProcess4">
        <source>Encoding the video…</source>
        <translation>Encodage de la vidéo…</translation>
    </message>
    <message id="EncodingProcess5">
        <source>Encoding the video, second pass…</source>
        <translation>Encodage de la vidéo, seconde passe…</translation>
    </message>
    <message id="EncodingProcess6">
        <source>Joining audio and video…</source>
        <translation>Assemblage du son et de la vidéo…</translation>
    </message>
    <message id="EncodingProcess7">
        <source>Exporting to an intermediate movie…</source>
        <translation>Exportation vers un film intermédiaire…</translation>
    </message>
    <message id="EncodingProcess8">
        <source>Step %1 of %2</source>
        <translation>Étape %1 sur %2</translation>
    </message>
    <message id="EncodingProcess9">
        <source>The conversion of %1 failed</source>
        <translation>La conversion de %1 a échoué</translation>
    </message>
    <message id="EncodingProcess10">
        <source>Step %1 of %2 (%3): %4.</source>
        <translation>Étape %1 sur %2 (%3) : %4.</translation>
    </message>
    <message id="EncodingProcess11">
        <source>%1 stopped with exit status %2</source>
        <translation>%1 s’est arrêté avec le code de sortie %2</translation>
    </message>
    <message id="EncodingProcess12">
        <source>%1 ended abnormally (%2)</source>
        <translation>%1 s’est arrêté anormalement (%2)</translation>
    </message>
    <message id="EncodingProcess13">
        <source>the tool “%1” is missing from the Resources folder %2</source>
        <translation>l'outil « %1 » manque dans le dossier Resources %2</translation>
    </message>
    <message id="EncodingProcess14">
        <source>The last lines it printed:</source>
        <translation>Les dernières lignes qu'il a écrites :</translation>
    </message>
    <message id="EncodingProcess15">
        <source>the temporary folder %1 could not be created; check that the destination folder exists and that you may write in it</source>
        <translation>le dossier temporaire %1 n'a pas pu être créé ; vérifiez que le dossier de destination existe et que vous pouvez y écrire</translation>
    </message>
    <message id="EncodingProcess16">
        <source>The destination is the source movie itself. Choose another name or folder for the converted movie.</source>
        <translation>La destination est le film source lui-même. Choisissez un autre nom ou un autre dossier pour le film converti.</translation>
    </message>
    <message id="EncodingProcess17">
        <source>Not enough disk space</source>
        <translation>Espace disque insuffisant</translation>
    </message>
    <message id="EncodingProcess18">
        <source>Only %1 MB are left on %2, no more than the limit of %3 MB set in the preferences. The conversion was stopped and its temporary files deleted.</source>
        <translation>Il ne reste que %1 Mo sur %2, pas plus que la limite de %3 Mo fixée dans les préférences. La conversion a été arrêtée et ses fichiers temporaires supprimés.</translation>
    </message>
    <message id="EncodingProcess19">
        <source>The conversion was stopped.</source>
        <translation>La conversion a été arrêtée.</translation>
    </message>
    <message id="EncodingProcess20">
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message id="EncodingProcess21">
        <source>export to an intermediate movie</source>
        <translation>exportation vers un film intermédiaire</translation>
    </message>
    <message id="EncodingProcess22">
        <source>audio extraction</source>
        <translation>extraction du son</translation>
    </message>
    <message id="EncodingProcess23">
        <source>audio encoding</source>
        <translation>encodage du son</translation>
    </message>
    <message id="EncodingProcess24">
        <source>video encoding</source>
        <translation>encodage de la vidéo</translation>
    </message>
    <message id="EncodingProcess25">
        <source>video encoding, second pass</source>
        <translation>encodage de la vidéo, seconde passe</translation>
    </message>
    <message id="EncodingProcess26">
        <source>joining audio and video</source>
        <translation>assemblage du son et de la vidéo</translation>
    </message>
    <message id="Spotlight1">
        <source>%1 movies found</source>
        <translation>%1 films trouvés</translation>
    </message>
    <message id="Spotlight2">
        <source>%1 movie found</source>
        <translation>%1 film trouvé</translation>
    </message>
    <message id="Spotlight3">
        <source>Searching…</source>
        <translation>Recherche en cours…</translation>
    </message>
    <message id="SpotlightSearch1">
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message id="SpotlightSearch2">
        <source>Path</source>
        <translation>Chemin</translation>
    </message>
    <message id="SpotlightSearch3">
        <source>Find Movies</source>
        <translation>Rechercher des films</translation>
    </message>
    <message id="CreateAutonome1">
        <source>Making a self-contained copy of “%1”…</source>
        <translation>Copie autonome de « %1 » en cours…</translation>
    </message>
    <message id="CreateAutonome2">
        <source>The self-contained copy could not be made</source>
        <translation>La copie autonome n’a pas pu être faite</translation>
    </message>
    <message id="CreateAutonome3">
        <source>The copy was not completed. No unfinished file was left behind, and the original movie is unchanged.

%1</source>
        <translation>La copie n’a pas été terminée. Aucun fichier inachevé n’a été laissé et le film d’origine est intact.

%1</translation>
    </message>
    <message id="CreateAutonome4">
        <source>Reframer stopped with exit status %1.</source>
        <translation>Reframer s’est arrêté avec le code de sortie %1.</translation>
    </message>
    <message id="CreateAutonome5">
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message id="CreateAutonome6">
        <source>Not enough free space</source>
        <translation>Espace disque insuffisant</translation>
    </message>
    <message id="CreateAutonome7">
        <source>The self-contained copy was stopped because the volume “%1” is almost full, and its unfinished file was deleted. Free some space on this volume, or choose another one, and try again.</source>
        <translation>La copie autonome a été arrêtée car le volume « %1 » est presque plein, et son fichier inachevé a été supprimé. Libérez de l’espace sur ce volume, ou choisissez-en un autre, puis réessayez.</translation>
    </message>
    <message id="updateControl1">
        <source>Download</source>
        <translation>Télécharger</translation>
    </message>
    <message id="updateControl2">
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message id="updateControl3">
        <source>The update server did not answer</source>
        <translation>Le serveur de mises à jour n'a pas répondu</translation>
    </message>
    <message id="updateControl4">
        <source>The list of updates could not be fetched or read. Try again later.</source>
        <translation>La liste des mises à jour n'a pas pu être obtenue ou lue. Réessayez plus tard.</translation>
    </message>
    <message id="updateControl5">
        <source>Size: %1 MB</source>
        <translation>Taille : %1 Mo</translation>
    </message>
    <message id="updateControl6">
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message id="updateControl7">
        <source>Download ended (%1 MB)</source>
        <translation>Téléchargement terminé (%1 Mo)</translation>
    </message>
    <message id="updateControl8">
        <source>Download finished</source>
        <translation>Téléchargement terminé</translation>
    </message>
    <message id="updateControl9">
        <source>The file is in the folder you chose; Kestrane now opens that folder.</source>
        <translation>Le fichier se trouve dans le dossier choisi ; Kestrane ouvre maintenant ce dossier.</translation>
    </message>
    <message id="updateControl10">
        <source>%1 MB of %2 MB</source>
        <translation>%1 Mo sur %2 Mo</translation>
    </message>
    <message id="updateControl11">
        <source>changes</source>
        <translation>changements</translation>
    </message>
    <message id="updateControl12">
        <source>A new version of Kestrane is available</source>
        <translation>Une nouvelle version de Kestrane est disponible</translation>
    </message>
    <message id="updateControl13">
        <source>Kestrane Update</source>
        <translation>Mise à jour de Kestrane</translation>
    </message>
    <message id="updateControl14">
        <source>The update could not be downloaded</source>
        <translation>La mise à jour n'a pas pu être téléchargée</translation>
    </message>
    <message id="updateControl15">
        <source>Nothing was kept. Press Download to try again.

%1</source>
        <translation>Rien n'a été conservé. Cliquez sur Télécharger pour réessayer.

%1</translation>
    </message>
    <message id="KestraneCTRL50">
        <source>ffmpeg is not available</source>
        <translation>ffmpeg n'est pas disponible</translation>
    </message>
    <message id="KestraneCTRL51">
        <source>Kestrane looks for ffmpeg at %1, and it is not there. Install the ffmpeg package and try again.</source>
        <translation>Kestrane cherche ffmpeg à l'emplacement %1, où il ne se trouve pas. Installez le paquet ffmpeg et réessayez.</translation>
    </message>
    <message id="KestraneCTRL52">
        <source>ffmpeg (%1) is in the resources folder but cannot be run. Reinstall the ffmpeg package and try again.</source>
        <translation>ffmpeg (%1) se trouve dans le dossier des ressources mais ne peut pas être lancé. Réinstallez le paquet ffmpeg et réessayez.</translation>
    </message>
    <message id="KestraneCTRL53">
        <source>The file cannot be opened: it is missing, a folder, or not readable.</source>
        <translation>Le fichier ne peut pas être ouvert : il est introuvable, c'est un dossier, ou il n'est pas lisible.</translation>
    </message>
    <message id="KestraneCTRL54">
        <source>This file is not a movie that can be read: its container is damaged, cut short, or of a kind ffmpeg does not know.</source>
        <translation>Ce fichier n'est pas un film lisible : son conteneur est endommagé, tronqué, ou d'un type que ffmpeg ne connaît pas.</translation>
    </message>
    <message id="KestraneCTRL55">
        <source>This movie holds no picture to convert, only sound, text, chapters, timecode or metadata.</source>
        <translation>Ce film ne contient aucune image à convertir, seulement du son, du texte, des chapitres, un code temporel ou des métadonnées.</translation>
    </message>
    <message id="KestraneCTRL56">
        <source>None of this movie's pictures can be decoded: its media data is damaged, missing, or shorter than one frame.</source>
        <translation>Aucune image de ce film ne peut être décodée : ses données sont endommagées, manquantes, ou plus courtes qu'une image.</translation>
    </message>
    <message id="CropCTRL1">
        <source>The crop window cannot show this movie</source>
        <translation>La fenêtre de recadrage ne peut pas afficher ce film</translation>
    </message>
    <message id="CropCTRL2">
        <source>Kestrane could not read a picture of %1. The movie may be damaged, or its pictures may be in a form that cannot be decoded.</source>
        <translation>Kestrane n'a pas pu lire d'image de %1. Le film est peut-être endommagé, ou ses images sont sous une forme impossible à décoder.</translation>
    </message>
    <message id="EncodingStop1">
        <source>Stop the conversion of %1?</source>
        <translation>Arrêter la conversion de %1 ?</translation>
    </message>
    <message id="EncodingStop2">
        <source>It has been running for %1 min. If you stop it now, nothing of it is kept.</source>
        <translation>Elle tourne depuis %1 min. Si vous l'arrêtez maintenant, rien n'en sera gardé.</translation>
    </message>
    <message id="EncodingStop3">
        <source>Continue</source>
        <translation>Continuer</translation>
    </message>
    <message id="EncodingStop4">
        <source>The conversion of %1 was stopped</source>
        <translation>La conversion de %1 a été arrêtée</translation>
    </message>
    <message id="EncodingStop5">
        <source>Nothing was kept: %1 was not written, and the temporary files were deleted.</source>
        <translation>Rien n'a été gardé : %1 n'a pas été écrit, et les fichiers temporaires ont été supprimés.</translation>
    </message>
    <message id="EncodingStop6">
        <source>Nothing was kept: the partly written %1 and the temporary files were deleted.</source>
        <translation>Rien n'a été gardé : %1, écrit en partie, et les fichiers temporaires ont été supprimés.</translation>
    </message>
    <message id="LaunchChecks1">
        <source>“%1” already exists. Do you want to replace it?</source>
        <translation>« %1 » existe déjà. Voulez-vous le remplacer ?</translation>
    </message>
    <message id="LaunchChecks2">
        <source>A file of that name is already in the folder %1. Replacing it overwrites it with the converted movie.</source>
        <translation>Un fichier de ce nom se trouve déjà dans le dossier %1. Le remplacer l'écrase avec le film converti.</translation>
    </message>
    <message id="LaunchChecks3">
        <source>Replace</source>
        <translation>Remplacer</translation>
    </message>
    <message id="LaunchChecks4">
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message id="LaunchChecks5">
        <source>%1 already exists; give --overwrite to replace it.</source>
        <translation>%1 existe déjà ; ajoutez --overwrite pour le remplacer.</translation>
    </message>
    <message id="LaunchChecks6">
        <source>The folder %1 does not exist. Choose an existing folder for the converted movie.</source>
        <translation>Le dossier %1 n'existe pas. Choisissez un dossier existant pour le film converti.</translation>
    </message>
    <message id="LaunchChecks7">
        <source>You may not write in the folder %1. Choose another folder for the converted movie.</source>
        <translation>Vous ne pouvez pas écrire dans le dossier %1. Choisissez un autre dossier pour le film converti.</translation>
    </message>
    <message id="SpotlightSearch4">
        <source>Show in File Manager</source>
        <translation>Afficher dans le gestionnaire de fichiers</translation>
    </message>
    <message id="HelperApps1">
        <source>The manual cannot be shown</source>
        <translation>Le manuel ne peut pas être affiché</translation>
    </message>
    <message id="HelperApps2">
        <source>No application that shows PDF documents is installed. Install a PDF viewer such as Evince or Okular, then open the manual again. It is here: %1</source>
        <translation>Aucune application capable d'afficher les documents PDF n'est installée. Installez un lecteur de PDF comme Evince ou Okular, puis ouvrez à nouveau le manuel. Il se trouve ici : %1</translation>
    </message>
    <message id="HelperApps3">
        <source>The donation page cannot be opened</source>
        <translation>La page de don ne peut pas être ouverte</translation>
    </message>
    <message id="HelperApps4">
        <source>No web browser is installed. Install a web browser such as Firefox, then try again, or open this address in a browser on another computer: %1</source>
        <translation>Aucun navigateur web n'est installé. Installez un navigateur web comme Firefox, puis réessayez, ou ouvrez cette adresse dans un navigateur sur un autre ordinateur : %1</translation>
    </message>
    <message id="HelperApps5">
        <source>The file cannot be shown in its folder</source>
        <translation>Le fichier ne peut pas être affiché dans son dossier</translation>
    </message>
    <message id="HelperApps6">
        <source>No file manager is installed. Install a file manager such as Nautilus, Thunar or Dolphin, then try again. The file is here: %1</source>
        <translation>Aucun gestionnaire de fichiers n'est installé. Installez un gestionnaire de fichiers comme Nautilus, Thunar ou Dolphin, puis réessayez. Le fichier se trouve ici : %1</translation>
    </message>
    <message id="QuitQuestion1">
        <source>Quit Kestrane and stop the conversion of %1?</source>
        <translation>Quitter Kestrane et arrêter la conversion de %1 ?</translation>
    </message>
    <message id="QuitQuestion2">
        <source>Quit Kestrane and stop %1 conversions?</source>
        <translation>Quitter Kestrane et arrêter %1 conversions ?</translation>
    </message>
    <message id="QuitQuestion3">
        <source>Nothing of an unfinished conversion is kept: its partly written movie and its temporary files are deleted.</source>
        <translation>Rien n'est conservé d'une conversion inachevée : le film en partie écrit et les fichiers temporaires sont supprimés.</translation>
    </message>
    <message id="QuitQuestion4">
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message id="QuitQuestion5">
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message id="Presets1">
        <source>Unknown %2 “%1”: this Kestrane writes %3.</source>
        <translation>%2 « %1 » inconnu : ce Kestrane écrit %3.</translation>
    </message>
    <message id="Presets2">
        <source>The setting “%1” is unknown and was left out.</source>
        <translation>Le réglage « %1 » est inconnu et a été laissé de côté.</translation>
    </message>
    <message id="Presets3">
        <source>The value of “%1” cannot be read and was left out.</source>
        <translation>La valeur de « %1 » est illisible et a été laissée de côté.</translation>
    </message>
    <message id="Presets4">
        <source>“%1” was left out: a preset gives one of quality, bitrate and size.</source>
        <translation>« %1 » a été laissé de côté : un préréglage donne une seule valeur parmi la qualité, le débit et la taille.</translation>
    </message>
    <message id="Presets5">
        <source>“dv” and “no-dv” contradict each other and were both left out.</source>
        <translation>« dv » et « no-dv » se contredisent et ont été laissés de côté tous les deux.</translation>
    </message>
    <message id="Presets6">
        <source>“%1” was left out: it goes with “%2”.</source>
        <translation>« %1 » a été laissé de côté : il va avec « %2 ».</translation>
    </message>
    <message id="Presets7">
        <source>This is not a Kestrane preset file: it cannot be read as JSON, or holds no version and list of presets.</source>
        <translation>Ce n’est pas un fichier de préréglages de Kestrane : il n’est pas lisible en JSON, ou ne contient pas de version et de liste de préréglages.</translation>
    </message>
    <message id="Presets8">
        <source>These presets were written by a newer Kestrane (file version %1); this one reads version %2. Update Kestrane to use them.</source>
        <translation>Ces préréglages ont été écrits par un Kestrane plus récent (fichier de version %1) ; celui-ci lit la version %2. Mettez Kestrane à jour pour les utiliser.</translation>
    </message>
    <message id="Presets9">
        <source>Preset number %1 has no name and was left out.</source>
        <translation>Le préréglage numéro %1 n’a pas de nom et a été laissé de côté.</translation>
    </message>
    <message id="Presets10">
        <source>%1: no such file.</source>
        <translation>%1 : ce fichier n’existe pas.</translation>
    </message>
    <message id="Presets11">
        <source>%1 cannot be read: %2.</source>
        <translation>%1 ne peut pas être lu : %2.</translation>
    </message>
    <message id="Presets12">
        <source>The presets could not be written to %1: %2.</source>
        <translation>Les préréglages n’ont pas pu être écrits dans %1 : %2.</translation>
    </message>
    <message id="Presets13">
        <source>A preset needs a name.</source>
        <translation>Un préréglage a besoin d’un nom.</translation>
    </message>
    <message id="Presets14">
        <source>“%1” is the name of a built-in preset: choose another name.</source>
        <translation>« %1 » est le nom d’un préréglage intégré : choisissez un autre nom.</translation>
    </message>
    <message id="Presets15">
        <source>A preset named “%1” exists already.</source>
        <translation>Un préréglage nommé « %1 » existe déjà.</translation>
    </message>
    <message id="Presets16">
        <source>There is no preset named “%1”.</source>
        <translation>Il n’y a pas de préréglage nommé « %1 ».</translation>
    </message>
    <message id="Presets17">
        <source>“%1” is a built-in preset: it cannot be renamed, replaced or deleted.</source>
        <translation>« %1 » est un préréglage intégré : il ne peut être ni renommé, ni remplacé, ni supprimé.</translation>
    </message>
    <message id="Presets18">
        <source>%1 holds no preset.</source>
        <translation>%1 ne contient aucun préréglage.</translation>
    </message>
    <message id="Presets19">
        <source>the file that could not be read could not be kept as %1</source>
        <translation>le fichier illisible n’a pas pu être conservé sous le nom %1</translation>
    </message>
    <message id="Presets20">
        <source>H.264 and AAC in MP4, 1280 pixels wide: plays on phones, tablets and in every web browser.</source>
        <translation>H.264 et AAC en MP4, 1280 pixels de large : se lit sur les téléphones, les tablettes et dans tous les navigateurs.</translation>
    </message>
    <message id="Presets21">
        <source>H.265 and Opus in MKV at the source’s size: small files that keep the picture.</source>
        <translation>H.265 et Opus en MKV à la taille de la source : de petits fichiers qui gardent l’image.</translation>
    </message>
    <message id="Presets22">
        <source>VP9 and Opus in WebM at the source’s size: open formats for the web and free players.</source>
        <translation>VP9 et Opus en WebM à la taille de la source : des formats ouverts pour le web et les lecteurs libres.</translation>
    </message>
    <message id="Presets23">
        <source>AV1 and Opus in WebM at the source’s size: open formats, the smallest files, slower to encode.</source>
        <translation>AV1 et Opus en WebM à la taille de la source : des formats ouverts, les plus petits fichiers, un encodage plus lent.</translation>
    </message>
    <message id="Presets24">
        <source>XviD and MP3 in AVI, 640 × 480: for old DVD players and set-top boxes.</source>
        <translation>XviD et MP3 en AVI, 640 × 480 : pour les anciens lecteurs de DVD et les boîtiers de salon.</translation>
    </message>
    <message id="Presets30">
        <source>Save as Preset…</source>
        <translation>Enregistrer comme préréglage…</translation>
    </message>
    <message id="Presets31">
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message id="Presets32">
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message id="Presets33">
        <source>Import…</source>
        <translation>Importer…</translation>
    </message>
    <message id="Presets34">
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message id="Presets35">
        <source>All Presets…</source>
        <translation>Tous les préréglages…</translation>
    </message>
    <message id="Presets36">
        <source>Name of the new preset:</source>
        <translation>Nom du nouveau préréglage :</translation>
    </message>
    <message id="Presets37">
        <source>Save as Preset</source>
        <translation>Enregistrer comme préréglage</translation>
    </message>
    <message id="Presets38">
        <source>New name of “%1”:</source>
        <translation>Nouveau nom de « %1 » :</translation>
    </message>
    <message id="Presets39">
        <source>Rename Preset</source>
        <translation>Renommer le préréglage</translation>
    </message>
    <message id="Presets40">
        <source>Delete the preset “%1”?</source>
        <translation>Supprimer le préréglage « %1 » ?</translation>
    </message>
    <message id="Presets41">
        <source>Its settings are lost; the movies converted with it are not touched.</source>
        <translation>Ses réglages seront perdus ; les films convertis avec lui ne sont pas touchés.</translation>
    </message>
    <message id="Presets42">
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message id="Presets43">
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message id="Presets44">
        <source>Replace the preset “%1”?</source>
        <translation>Remplacer le préréglage « %1 » ?</translation>
    </message>
    <message id="Presets45">
        <source>A preset of that name exists: its settings will be replaced by those of the form.</source>
        <translation>Un préréglage de ce nom existe : ses réglages seront remplacés par ceux du formulaire.</translation>
    </message>
    <message id="Presets46">
        <source>Replace</source>
        <translation>Remplacer</translation>
    </message>
    <message id="Presets47">
        <source>The presets were not changed.</source>
        <translation>Les préréglages n’ont pas été modifiés.</translation>
    </message>
    <message id="Presets48">
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message id="Presets49">
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message id="Presets50">
        <source>Kestrane presets (*.json)</source>
        <translation>Préréglages de Kestrane (*.json)</translation>
    </message>
    <message id="Presets51">
        <source>Presets imported: %1. Some of their settings were left out:</source>
        <translation>Préréglages importés : %1. Certains de leurs réglages ont été laissés de côté :</translation>
    </message>
    <message id="Presets53">
        <source>Built-in presets</source>
        <translation>Préréglages intégrés</translation>
    </message>
    <message id="Presets54">
        <source>My presets</source>
        <translation>Mes préréglages</translation>
    </message>
    <message id="Presets55">
        <source>Kestrane presets</source>
        <translation>Préréglages de Kestrane</translation>
    </message>
    <message id="Presets56">
        <source>Your presets could not be read; the built-in ones are there.</source>
        <translation>Vos préréglages n’ont pas pu être lus ; les préréglages intégrés sont là.</translation>
    </message>
    <message id="DesktopNotice1">
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message id="DesktopNotice2">
        <source>Show in Folder</source>
        <translation>Afficher dans le dossier</translation>
    </message>
    <message id="JobEnd1">
        <source>Conversion done: %1</source>
        <translation>Conversion terminée : %1</translation>
    </message>
    <message id="JobEnd2">
        <source>Saved in %1</source>
        <translation>Enregistré dans %1</translation>
    </message>
    <message id="JobEnd3">
        <source>Done: %1</source>
        <translation>Terminé : %1</translation>
    </message>
    <message id="JobEnd4">
        <source>The movie cannot be opened</source>
        <translation>Le film ne peut pas être ouvert</translation>
    </message>
    <message id="JobEnd5">
        <source>No application that plays this kind of movie is installed. Install a video player such as VLC or Totem, then try again. The movie is here: %1</source>
        <translation>Aucune application capable de lire ce type de film n'est installée. Installez un lecteur vidéo comme VLC ou Totem, puis réessayez. Le film se trouve ici : %1</translation>
    </message>
    <message id="JobEnd6">
        <source>The movie is no longer at %1: it was moved, renamed or deleted.</source>
        <translation>Le film n'est plus à l'emplacement %1 : il a été déplacé, renommé ou supprimé.</translation>
    </message>
    <message id="JobEnd7">
        <source>The movie cannot be shown in its folder</source>
        <translation>Le film ne peut pas être montré dans son dossier</translation>
    </message>
</context>
</TS>
